#!/bin/sh
# Renders the scores of tools/music/scores/ with FluidSynth and the General MIDI sound
# font into the game's OGGs under content/music/: mono, 22 kHz, low bitrate, each in-game
# piece cut to an exact loop. Needs the packages of scripts/music-tools.txt; the game
# itself needs only the OGGs, which are committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
out="$root/content/music"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
python3 "$here/compose.py"

# name and loop length in seconds (beats × 60 / tempo); 0: played once, not looped.
while read -r name seconds; do
    fluidsynth -ni -q -g 0.7 -r 22050 -F "$work/$name.wav" "$font" "$here/scores/$name.mid"
    python3 "$here/fold.py" "$work/$name.wav" "$work/$name.mono.wav" "$seconds"
    oggenc -Q -q 0 -o "$out/$name.ogg" "$work/$name.mono.wav"
    printf '%s.ogg: %s\n' "$name" "$(soxi -d "$out/$name.ogg")"
done <<LIST
theme 45.714286
calm 53.333333
tense 40
salon 43.636364
ending 0
LIST
