#!/bin/sh
# Speaks the splash name, the six ball colour names and the number cube's One to Ten in every
# language of tools/voice_words.txt into assets/sounds/<code>/voice_<Name>.wav with espeak-ng, then
# tidies each clip with sox: leading and trailing silence trimmed, a short fade at both ends, peak at
# -3 dB, mono 22050 Hz 16-bit (small files). A cheerful, raised female voice spoken a little slower
# than normal, for small children. <Name> is the English key of the word (Red, One, ...), the same
# in every language. Run from anywhere; needs espeak-ng and sox (apt-get install espeak-ng sox).
# Arguments, if any, are the codes of the languages to make (default: all of them).
# The app plays without these files if they are missing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
words="$root/tools/voice_words.txt"
variant="${VARIANT:-f3}"   # espeak's female variant 3
pitch="${PITCH:-72}"       # 0-99, espeak's default is 50
speed="${SPEED:-125}"      # words a minute, espeak's default is 175

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make_voices.sh: $tool is not installed" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

names="Tiltopia Red Orange Yellow Green Blue Purple One Two Three Four Five Six Seven Eight Nine Ten"

grep -v '^#' "$words" | grep -v '^$' | while IFS='|' read -r code voice rest; do
  if [ $# -gt 0 ]; then
    wanted=no
    for c in "$@"; do [ "$c" = "$code" ] && wanted=yes; done
    [ "$wanted" = yes ] || continue
  fi
  out="$root/assets/sounds/$code"
  mkdir -p "$out"
  printf '%s\n' "$rest" | tr '|' '\n' >"$tmp/words"
  [ "$(wc -l <"$tmp/words")" -eq 17 ] || { echo "make_voices.sh: $code needs 17 words" >&2; exit 1; }
  i=0
  for name in $names; do
    i=$((i + 1))
    text="$(sed -n "${i}p" "$tmp/words")!"
    espeak-ng -v "$voice+$variant" -p "$pitch" -s "$speed" -a 160 -w "$tmp/raw.wav" "$text"
    sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/trim.wav" \
      silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
    sox "$tmp/trim.wav" "$out/voice_$name.wav" fade t 0.005 0 0.02 pad 0.02 0.05 gain -n -3
  done
  echo "wrote assets/sounds/$code/ (17 clips)"
done
