#!/bin/sh
# Speaks the splash name, the six ball colour names and the number cube's One to Ten into
# assets/sounds/voice_<Name>.wav with espeak-ng, then tidies each clip with sox: leading and
# trailing silence trimmed, a short fade at both ends, peak at -3 dB, mono 22050 Hz 16-bit (small
# files). A cheerful, raised voice spoken a
# little slower than normal, for small children. Run from anywhere; needs espeak-ng and sox.
# The app plays without these files if they are missing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/sounds"
voice="${VOICE:-en+f3}"   # a female variant of the English voice
pitch="${PITCH:-72}"      # 0-99, espeak's default is 50
speed="${SPEED:-125}"     # words a minute, espeak's default is 175

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make_voices.sh: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# name|text spoken (the text may differ from the name to guide the pronunciation)
for entry in "Tiltopia|Tiltopia!" "Red|Red!" "Orange|Orange!" "Yellow|Yellow!" "Green|Green!" \
             "Blue|Blue!" "Purple|Purple!" "One|One!" "Two|Two!" "Three|Three!" "Four|Four!" \
             "Five|Five!" "Six|Six!" "Seven|Seven!" "Eight|Eight!" "Nine|Nine!" "Ten|Ten!"; do
  name=${entry%%|*}
  text=${entry#*|}
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -a 160 -w "$tmp/raw.wav" "$text"
  sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/trim.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  sox "$tmp/trim.wav" "$out/voice_$name.wav" fade t 0.005 0 0.02 pad 0.02 0.05 gain -n -3
  echo "wrote assets/sounds/voice_$name.wav"
done
