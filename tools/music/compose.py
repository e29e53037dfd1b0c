#!/usr/bin/env python3
"""Writes the game's own scores as Standard MIDI Files into tools/music/scores/.

Each piece is written here note by note: a main theme for the menu and the story, three
pieces for the colony's moods (the calm night, the blood moon's dread, the salon of the
rich on a sunny day) and the closing piece of day 300. render.sh turns them into the OGGs
under content/music/. Run it again after changing a piece; the files are committed.
"""
import struct
from pathlib import Path

TICKS = 480  # per beat

# General MIDI programs used.
PIANO, CELESTA, HARP, STRINGS, SLOW_STRINGS, PIZZICATO, CELLO, CONTRABASS = 0, 8, 46, 48, 49, 45, 42, 43
FLUTE, OBOE, CLARINET, HORN, TIMPANI, BRASS, CHOIR, TREMOLO = 73, 68, 71, 60, 47, 61, 52, 44
ACCORDION = 21

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'A4', 'F#3', 'Bb2' -> MIDI note number."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE[letter] + shift


class Track:
    def __init__(self, program, channel, volume=100, pan=64):
        self.program, self.channel, self.volume, self.pan = program, channel, volume, pan
        self.notes = []  # (start beat, length in beats, note, velocity)

    def add(self, start, length, notes, velocity=80):
        for n in notes if isinstance(notes, (list, tuple)) else [notes]:
            self.notes.append((start, length, pitch(n) if isinstance(n, str) else n, velocity))

    def line(self, start, text, velocity=80, unit=1.0):
        """A melody as 'A4:1 C5:0.5 r:0.5 ...', lengths in beats times unit."""
        t = start
        for word in text.split():
            name, length = word.split(":")
            length = float(length) * unit
            if name != "r":
                self.add(t, length * 0.95, name, velocity)
            t += length
        return t


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def write_midi(path, bpm, tracks, beats_per_bar=4, end_beat=None):
    meta = bytearray()
    meta += vlq(0) + b"\xff\x51\x03" + struct.pack(">I", round(60_000_000 / bpm))[1:]
    meta += vlq(0) + b"\xff\x58\x04" + bytes([beats_per_bar, 2, 24, 8])
    last = end_beat if end_beat is not None else 0
    for tr in tracks:
        for s, l, _, _ in tr.notes:
            last = max(last, s + l)
    meta += vlq(round(last * TICKS)) + b"\xff\x2f\x00"
    chunks = [chunk(b"MTrk", bytes(meta))]
    for tr in tracks:
        events = []
        for s, l, n, v in tr.notes:
            events.append((round(s * TICKS), 1, bytes([0x90 | tr.channel, n, v])))
            events.append((round((s + l) * TICKS), 0, bytes([0x80 | tr.channel, n, 0])))
        events.sort(key=lambda e: (e[0], e[1]))
        data = bytearray()
        c = tr.channel
        data += vlq(0) + bytes([0xC0 | c, tr.program])
        data += vlq(0) + bytes([0xB0 | c, 7, tr.volume])
        data += vlq(0) + bytes([0xB0 | c, 10, tr.pan])
        data += vlq(0) + bytes([0xB0 | c, 91, 70])  # reverb
        now = 0
        for tick, _, message in events:
            data += vlq(tick - now) + message
            now = tick
        data += vlq(round(last * TICKS) - now) + b"\xff\x2f\x00"
        chunks.append(chunk(b"MTrk", bytes(data)))
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(chunks), TICKS))
    path.write_bytes(header + b"".join(chunks))
    return last


# Chords by name, voiced in the middle register.
CHORDS = {
    "Dm": ["D3", "A3", "D4", "F4"], "Bb": ["Bb2", "F3", "Bb3", "D4"], "F": ["F2", "C3", "A3", "F4"],
    "C": ["C3", "G3", "C4", "E4"], "Gm": ["G2", "D3", "Bb3", "D4"], "A": ["A2", "E3", "A3", "C#4"],
    "Am": ["A2", "E3", "A3", "C4"], "G": ["G2", "D3", "B3", "D4"], "Em": ["E2", "B2", "G3", "B3"],
    "D": ["D3", "A3", "D4", "F#4"], "E": ["E2", "B2", "G#3", "B3"], "Fmaj7": ["F2", "C3", "E3", "A3"],
    "Cmaj": ["C3", "E3", "G3", "C4"], "Bm": ["B2", "F#3", "B3", "D4"], "A7": ["A2", "E3", "G3", "C#4"],
    "Gmaj": ["G2", "D3", "G3", "B3"], "C7": ["C3", "E3", "Bb3", "C4"], "Bbmaj": ["Bb2", "D3", "F3", "Bb3"],
    "Dm7": ["D3", "F3", "A3", "C4"], "Gm7": ["G2", "F3", "Bb3", "D4"],
}


def theme(out):
    """The main theme: Umut's song, a folk air over the cold sea. D minor to F major, 84 bpm."""
    strings, harp, horn, oboe = Track(STRINGS, 0, 80), Track(HARP, 1, 90, 40), Track(HORN, 2, 92), Track(OBOE, 3, 96, 80)
    bass = Track(CONTRABASS, 4, 85)
    prog = ["Dm", "Bb", "F", "C", "Dm", "Gm", "A", "A", "Dm", "Bb", "F", "C", "Gm", "Dm", "A", "Dm"]
    for bar, name in enumerate(prog):
        t = bar * 4
        strings.add(t, 4, CHORDS[name][1:], 58)
        bass.add(t, 4, CHORDS[name][0], 70)
        chord = CHORDS[name]
        for k, n in enumerate([chord[0], chord[1], chord[2], chord[3], chord[2], chord[1], chord[2], chord[3]]):
            harp.add(t + k * 0.5, 0.5, pitch(n) + 12, 62)
    oboe.line(0, "A4:1.5 D5:0.5 E5:1 F5:1  F5:1.5 E5:0.5 D5:2  C5:1.5 A4:0.5 C5:1 D5:1  E5:4"
                 " F5:1.5 E5:0.5 D5:1 A4:1  Bb4:1.5 A4:0.5 G4:2  A4:1 C#5:1 E5:1 A5:1  A5:2 G5:1 E5:1", 84)
    horn.line(32, "D4:1.5 F4:0.5 A4:1 D5:1  D5:1.5 C5:0.5 Bb4:2  A4:1.5 F4:0.5 A4:1 C5:1  C5:4"
                  " Bb4:1.5 A4:0.5 G4:1 D4:1  F4:1.5 E4:0.5 D4:2  E4:1 A4:1 C#5:1 E5:1  D5:4", 80)
    return write_midi(out, 84, [strings, harp, horn, oboe, bass])


def calm(out):
    """The calm night: a piano keeping the lamps lit, a flute far off. A minor, 72 bpm."""
    piano, strings, flute = Track(PIANO, 0, 88), Track(SLOW_STRINGS, 1, 70), Track(FLUTE, 2, 80, 84)
    prog = ["Am", "Fmaj7", "Cmaj", "G", "Am", "Fmaj7", "Dm7", "E", "Am", "Fmaj7", "Cmaj", "G", "Dm7", "Am", "E", "Am"]
    for bar, name in enumerate(prog):
        t = bar * 4
        c = CHORDS[name]
        strings.add(t, 4, c[1:], 46)
        figure = [c[0], c[2], c[3], pitch(c[2]) + 12, c[3], c[2], c[1], c[2]]
        for k, n in enumerate(figure):
            piano.add(t + k * 0.5, 0.9, n if isinstance(n, int) else pitch(n) + 12, 52 if k else 60)
    flute.line(8, "E5:2 C5:1 D5:1  E5:3 r:1  G5:2 F5:1 E5:1  D5:3 r:1"
                  " C5:2 B4:1 A4:1  G#4:4", 70)
    flute.line(40, "A5:2 G5:1 E5:1  F5:3 r:1  E5:1.5 D5:0.5 C5:1 B4:1  A4:4", 66)
    return write_midi(out, 72, [piano, strings, flute])


def tense(out):
    """The blood moon: low strings pacing, timpani under a red sky. E minor, 96 bpm."""
    cello, bass, trem, timp, brass, pizz = (Track(CELLO, 0, 100), Track(CONTRABASS, 1, 96), Track(TREMOLO, 2, 70),
                                           Track(TIMPANI, 3, 100), Track(BRASS, 4, 78), Track(PIZZICATO, 5, 90, 90))
    roots = ["E2", "E2", "F2", "E2", "E2", "E2", "C2", "B1", "E2", "E2", "F2", "E2", "G2", "F2", "B1", "E2"]
    for bar, root in enumerate(roots):
        t = bar * 4
        r = pitch(root)
        for k in range(8):  # the pacing: eighth notes, a semitone leaning in
            cello.add(t + k * 0.5, 0.45, r + 12 + (1 if k in (3, 7) else 0), 76 if k % 2 == 0 else 60)
        bass.add(t, 4, r, 74)
        trem.add(t, 4, [r + 19, r + 24], 44)
        timp.add(t, 1, r + 12, 96 if bar % 2 == 0 else 80)
        if bar % 4 == 3:
            timp.add(t + 3, 0.5, r + 12, 70)
            timp.add(t + 3.5, 0.5, r + 12, 86)
        for k in (1.5, 3.5):
            pizz.add(t + k, 0.3, r + 31, 64)
    for bar in (3, 7, 11, 15):
        brass.add(bar * 4 + 2, 2, ["E3", "G3", "Bb3"], 82)
    for bar in (12, 13):
        brass.add(bar * 4, 3.5, ["G3", "B3", "D4"] if bar == 12 else ["F3", "A3", "C4"], 76)
    return write_midi(out, 96, [cello, bass, trem, timp, brass, pizz])


def salon(out):
    """The salon of the rich: a waltz behind the bright windows. F major, 3/4, 132 bpm."""
    piano, strings, clarinet, bass = Track(PIANO, 0, 84), Track(STRINGS, 1, 66), Track(CLARINET, 2, 90, 80), Track(PIZZICATO, 3, 88, 44)
    prog = ["F", "F", "C7", "C7", "C7", "C7", "F", "F", "Bbmaj", "Bbmaj", "F", "Dm", "Gm7", "C7", "F", "F",
            "F", "F", "C7", "C7", "C7", "C7", "F", "F", "Bbmaj", "Bbmaj", "F", "Dm", "Gm", "C7", "F", "F"]
    for bar, name in enumerate(prog):
        t = bar * 3
        c = CHORDS[name]
        bass.add(t, 1, pitch(c[0]), 74)
        piano.add(t + 1, 0.8, [pitch(n) + 12 for n in c[1:]], 50)
        piano.add(t + 2, 0.8, [pitch(n) + 12 for n in c[1:]], 46)
        strings.add(t, 3, c[1:], 40)
    melody = ("A4:3 C5:2 A4:1  G4:3 r:3  Bb4:3 E5:2 Bb4:1  A4:3 r:3"
              " G4:2 A4:1 Bb4:2 G4:1  E4:3 G4:3  F4:2 E4:1 F4:2 A4:1  C5:6"
              " D5:2 C5:1 Bb4:2 D5:1  F5:3 D5:3  C5:2 A4:1 F4:2 A4:1  D5:3 A4:3"
              " Bb4:2 A4:1 G4:2 Bb4:1  E5:2 D5:1 C5:2 Bb4:1  A4:3 C5:3  F4:6")
    clarinet.line(0, melody, 84)
    return write_midi(out, 132, [piano, strings, clarinet, bass], beats_per_bar=3)


def ending(out):
    """Day 300: the theme comes home in D major, slow, the choir joining. 66 bpm."""
    strings, harp, horn, choir, bass = (Track(SLOW_STRINGS, 0, 84), Track(HARP, 1, 86, 40), Track(HORN, 2, 90),
                                        Track(CHOIR, 3, 70, 80), Track(CONTRABASS, 4, 80))
    prog = ["D", "Bm", "G", "A", "D", "G", "Em", "A", "Bm", "G", "D", "A", "G", "A", "D", "D"]
    for bar, name in enumerate(prog):
        t = bar * 4
        c = CHORDS[name]
        strings.add(t, 4, c[1:], 56)
        bass.add(t, 4, c[0], 66)
        for k, n in enumerate([c[0], c[1], c[2], c[3]]):
            harp.add(t + k, 1, pitch(n) + 12, 58)
        if bar >= 8:
            choir.add(t, 4, [pitch(n) + 12 for n in c[2:]], 50)
    horn.line(0, "A3:1.5 D4:0.5 E4:1 F#4:1  F#4:1.5 E4:0.5 D4:2  B3:1.5 D4:0.5 G4:1 B4:1  A4:4"
                 " F#4:1.5 E4:0.5 D4:1 A3:1  B3:1.5 C#4:0.5 D4:1 E4:1  E4:3 C#4:1  A3:4"
                 " B3:1.5 D4:0.5 F#4:1 B4:1  B4:1.5 A4:0.5 G4:2  A4:1.5 F#4:0.5 D4:1 F#4:1  E4:4"
                 " D4:1.5 E4:0.5 G4:1 B4:1  A4:2 C#5:2  D5:6", 84)
    return write_midi(out, 66, [strings, harp, horn, choir, bass], end_beat=64)


PIECES = {"theme": theme, "calm": calm, "tense": tense, "salon": salon, "ending": ending}

if __name__ == "__main__":
    scores = Path(__file__).resolve().parent / "scores"
    scores.mkdir(exist_ok=True)
    for name, piece in PIECES.items():
        beats = piece(scores / f"{name}.mid")
        print(f"{name}.mid: {beats:g} beats")
