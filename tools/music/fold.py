#!/usr/bin/env python3
"""Makes a rendered piece loop: mixes it to mono and folds what rings on past the loop's
end (the reverb, the last notes' release) back onto its start, so the loop closes without
a seam. With a length of 0 the piece is only mixed down, its tail kept and faded.

    fold.py IN.wav OUT.wav SECONDS
"""
import array
import sys
import wave


def main(source, target, seconds):
    with wave.open(source, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        assert w.getsampwidth() == 2
        data = array.array("h", w.readframes(w.getnframes()))
    mono = [sum(data[i:i + channels]) / channels for i in range(0, len(data), channels)]
    length = round(seconds * rate)
    if length > 0:
        loop = mono[:length] + [0.0] * max(0, length - len(mono))
        for i, s in enumerate(mono[length:]):
            loop[i % length] += s
    else:
        # Not looped: ends on its own; the silence after the tail is cut.
        end = len(mono)
        while end > 0 and abs(mono[end - 1]) < 8:
            end -= 1
        loop = mono[:end]
        fade = min(len(loop), rate // 2)
        for i in range(fade):
            loop[len(loop) - fade + i] *= 1 - i / fade
    peak = max(1.0, max(abs(s) for s in loop))
    gain = 26000 / peak  # every piece to the same peak, a little under full scale
    out = array.array("h", (int(s * gain) for s in loop))
    with wave.open(target, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]))
