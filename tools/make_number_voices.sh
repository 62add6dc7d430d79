#!/bin/sh
# Speaks the number names One to Ten (the number cube's voices) into
# assets/sounds/voice_<Name>.wav with espeak-ng, tidied with sox the same way as the other spoken
# clips: silence trimmed at both ends, a short fade, peak at -3 dB, mono 22050 Hz 16-bit. The same
# cheerful, raised, slightly slow voice as tools/make_voices.sh. Run from anywhere; needs espeak-ng
# and sox. The app plays without these files if they are missing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/sounds"
voice="${VOICE:-en+f3}"
pitch="${PITCH:-72}"
speed="${SPEED:-125}"

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make_number_voices.sh: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# name|text spoken
for entry in "One|One!" "Two|Two!" "Three|Three!" "Four|Four!" "Five|Five!" "Six|Six!" \
             "Seven|Seven!" "Eight|Eight!" "Nine|Nine!" "Ten|Ten!"; do
  name=${entry%%|*}
  text=${entry#*|}
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -a 160 -w "$tmp/raw.wav" "$text"
  sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/trim.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  sox "$tmp/trim.wav" "$out/voice_$name.wav" fade t 0.005 0 0.02 pad 0.02 0.05 gain -n -3
  echo "wrote assets/sounds/voice_$name.wav"
done
