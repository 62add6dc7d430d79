#!/usr/bin/env bash
# The script that makes the README's pictures of every screen still runs: every picture its tour
# names comes out, as a PNG of the display size asked for. A small display keeps it cheap.
set -euo pipefail
exe="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
bash "$root/scripts/screens.sh" "$exe" "$out" 180x320 >/dev/null
fail=0
names="$(grep -v '^#' "$root/docs/screens/tour.txt" | awk '$2 == "screenshot" { print $3 }')"
[ -n "$names" ] || { echo "the tour takes no pictures"; exit 1; }
for name in $names; do
  file="$out/$name"
  if [ ! -s "$file" ]; then
    echo "missing: $name"
    fail=1
    continue
  fi
  # A PNG's header, then its width and height as big-endian numbers at bytes 16 and 20.
  sig="$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')"
  size="$(od -An -tu1 -j16 -N8 "$file" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')"
  if [ "$sig" != "89504e470d0a1a0a" ] || [ "$size" != "180x320" ]; then
    echo "not a 180x320 picture: $name ($sig, $size)"
    fail=1
  fi
done
[ "$fail" = 0 ] && echo "1 passed, 0 failed"
exit "$fail"
