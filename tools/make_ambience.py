#!/usr/bin/env python3
"""Synthesizes the ambience loops of the weather into content/ambience/ as OGGs: wind,
snow, rain, the sea at the quay and a fire. Each is noise shaped by simple filters, made a
little longer than its loop and cross-faded end into start, so it loops without a seam.
Needs oggenc (scripts/music-tools.txt); the OGGs are committed.
"""
import array
import math
import random
import subprocess
import tempfile
import wave
from pathlib import Path

RATE = 22050
SECONDS = 16  # a loop; the sea's waves and the gusts fit it a whole number of times
OVERLAP = 2


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def white(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def brown(n, rng):
    y, out = 0.0, []
    for _ in range(n):
        y = 0.985 * y + rng.uniform(-1, 1) * 0.15
        out.append(y)
    return out


def swell(n, period, depth, phase=0.0):
    return [1 - depth + depth * (0.5 + 0.5 * math.sin(2 * math.pi * (i / RATE / period) + phase)) for i in range(n)]


def wind(n, rng):
    base = lowpass(highpass(white(n, rng), 250), 900)
    gusts = swell(n, SECONDS / 2, 0.8)
    flutter = swell(n, 0.9, 0.25, 1.0)
    return [s * g * f for s, g, f in zip(base, gusts, flutter)]


def snow(n, rng):
    # A hush: soft, dark and even, with a faint high whisper of flakes.
    base = lowpass(brown(n, rng), 500)
    whisper = lowpass(highpass(white(n, rng), 3000), 6000)
    return [0.9 * b + 0.05 * w for b, w in zip(base, whisper)]


def rain(n, rng):
    base = lowpass(highpass(white(n, rng), 900), 5000)
    out = [0.5 * s for s in base]
    for _ in range(SECONDS * 40):  # drops on roofs and barrels
        at, size = rng.randrange(n - 400), rng.uniform(0.2, 0.7)
        freq = rng.uniform(1500, 4000)
        for k in range(300):
            out[at + k] += size * math.exp(-k / 40) * math.sin(2 * math.pi * freq * k / RATE)
    return out


def sea(n, rng):
    base = lowpass(brown(n, rng), 700)
    waves = swell(n, SECONDS / 2, 0.85)
    foam = lowpass(highpass(white(n, rng), 1500), 4000)
    wash = swell(n, SECONDS / 2, 1.0, -0.6)
    return [b * w + 0.08 * f * x * x for b, w, f, x in zip(base, waves, foam, wash)]


def fire(n, rng):
    roar = lowpass(brown(n, rng), 300)
    out = [1.2 * r for r in roar]
    for _ in range(SECONDS * 25):  # crackles: short bright clicks, some in bursts
        at = rng.randrange(n - 200)
        size = rng.uniform(0.2, 1.0) ** 2
        for k in range(120):
            out[at + k] += size * math.exp(-k / 12) * rng.uniform(-1, 1)
    return out


SOUNDS = {"wind": wind, "snow": snow, "rain": rain, "sea": sea, "fire": fire}


def loop(samples):
    length, fade = SECONDS * RATE, OVERLAP * RATE
    out = samples[:length]
    for i in range(fade):  # the extra end fades into the start
        t = i / fade
        out[i] = out[i] * t + samples[length + i] * (1 - t)
    peak = max(abs(s) for s in out) or 1.0
    return [s / peak * 0.8 for s in out]


def main():
    target = Path(__file__).resolve().parent.parent / "content" / "ambience"
    target.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        rng = random.Random(name)
        samples = loop(make((SECONDS + OVERLAP) * RATE, rng))
        with tempfile.TemporaryDirectory() as work:
            wav = Path(work) / f"{name}.wav"
            with wave.open(str(wav), "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(array.array("h", (int(s * 32000) for s in samples)).tobytes())
            subprocess.run(["oggenc", "-Q", "-q", "0", "-o", str(target / f"{name}.ogg"), str(wav)], check=True)
        print(f"{name}.ogg")


if __name__ == "__main__":
    main()
