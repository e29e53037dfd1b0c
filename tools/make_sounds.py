#!/usr/bin/env python3
"""Synthesizes the game's short sound effects into content/sounds/.

The taps (card, click, deal) are 16-bit mono WAV, a few kilobytes each. The longer ones are
Vorbis (oggenc, from vorbis-tools): as WAV they were most of the sounds' download on the web.
Run it again after changing a recipe; the files are committed so the game never needs it.
"""
import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050


def write(path, samples):
    if path.suffix == ".ogg":
        with tempfile.TemporaryDirectory() as work:
            wav = Path(work) / "sound.wav"
            write(wav, samples)
            subprocess.run(["oggenc", "-Q", "-q", "3", "-o", str(path), str(wav)], check=True)
        return
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return a * max(0.0, r)


def tone(freq, seconds, volume=0.5, harmonics=(1.0, 0.35, 0.15), release=0.25):
    n = int(RATE * seconds)
    return [volume * envelope(i, n, release=release) *
            sum(h * math.sin(2 * math.pi * freq * (k + 1) * i / RATE) for k, h in enumerate(harmonics))
            for i in range(n)]


def card():
    # A card slid off the table: filtered noise, falling in brightness.
    rng = random.Random(7)
    n = int(RATE * 0.28)
    out, low = [], 0.0
    for i in range(n):
        k = 0.05 + 0.4 * (1 - i / n)
        low += k * (rng.uniform(-1, 1) - low)
        out.append(0.7 * low * envelope(i, n, attack=0.02, release=0.2))
    return out


def click():
    # A button: a short wooden tap, a knock with a little pitch in it.
    rng = random.Random(11)
    n = int(RATE * 0.07)
    out, low = [], 0.0
    for i in range(n):
        low += 0.35 * (rng.uniform(-1, 1) - low)
        knock = math.sin(2 * math.pi * 880 * i / RATE) * math.exp(-i / (RATE * 0.012))
        out.append((0.5 * low + 0.45 * knock) * math.exp(-i / (RATE * 0.02)))
    return out


def refused():
    # A button the colony cannot pay: two soft, low knocks, muffled and falling.
    rng = random.Random(17)
    out = []
    for freq, length in ((220.0, 0.06), (165.0, 0.09)):
        n = int(RATE * length)
        low = 0.0
        for i in range(n):
            low += 0.12 * (rng.uniform(-1, 1) - low)
            knock = math.sin(2 * math.pi * freq * i / RATE) * math.exp(-i / (RATE * 0.025))
            out.append((0.35 * low + 0.5 * knock) * math.exp(-i / (RATE * 0.03)))
        out += [0.0] * int(RATE * 0.03)
    return out


def deal():
    # A new card laid on the table: a soft paper slap.
    rng = random.Random(13)
    n = int(RATE * 0.16)
    out, low = [], 0.0
    for i in range(n):
        k = 0.5 * math.exp(-i / (RATE * 0.03)) + 0.04
        low += k * (rng.uniform(-1, 1) - low)
        out.append(0.8 * low * envelope(i, n, attack=0.004, release=0.1))
    return out


def sequence(notes):
    out = []
    for freq, seconds in notes:
        out += tone(freq, seconds)
    return out


def main():
    target = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "content" / "sounds")
    target.mkdir(parents=True, exist_ok=True)
    write(target / "card.wav", card())
    write(target / "click.wav", click())
    write(target / "deal.wav", deal())
    write(target / "refused.wav", refused())
    # A slow falling minor line for the fall of the colony.
    write(target / "fail.ogg", sequence([(392.0, 0.5), (349.2, 0.5), (311.1, 0.5), (261.6, 1.4)]))
    # A gavel, then two fanfares for a new law.
    gavel = [0.9 * math.exp(-i / 600) * math.sin(2 * math.pi * 140 * i / RATE) for i in range(int(RATE * 0.3))]
    write(target / "gavel.ogg", gavel)
    write(target / "law_a.ogg", sequence([(523.3, 0.18), (659.3, 0.18), (784.0, 0.45)]))
    write(target / "law_b.ogg", sequence([(440.0, 0.2), (554.4, 0.2), (659.3, 0.5)]))
    write(target / "build.ogg", sequence([(196.0, 0.12), (196.0, 0.12), (261.6, 0.35)]))
    # The harbour bell: a bright partial over a low hum, ringing out.
    bell = [0.6 * math.exp(-i / 9000) * (math.sin(2 * math.pi * 660 * i / RATE) + 0.5 * math.sin(2 * math.pi * 1320 * i / RATE)
            + 0.3 * math.sin(2 * math.pi * 1979 * i / RATE)) / 1.8 for i in range(int(RATE * 1.6))]
    write(target / "bell.ogg", bell)


if __name__ == "__main__":
    main()
