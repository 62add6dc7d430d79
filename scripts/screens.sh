#!/usr/bin/env bash
# Remakes the pictures of every screen in docs/screens/: the app plays docs/screens/tour.txt headless
# and photographs each screen in play.
#   bash scripts/screens.sh [PROGRAM] [OUT_FOLDER] [WxH]
# PROGRAM defaults to the release build, OUT_FOLDER to docs/screens, WxH to 540x960 (a phone at half
# its pixels, small enough for the README).
# The run keeps its settings in a throwaway file and never touches the sound card.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "${1:-$root/build/release/app/tiltopia}")"
out="${2:-$root/docs/screens}"
display="${3:-540x960}"
tour="$root/docs/screens/tour.txt"
if [ ! -x "$exe" ]; then
  echo "screens.sh: no program at $exe (build it: cmake --preset release && cmake --build --preset release)" >&2
  exit 2
fi
mkdir -p "$out"
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT
# The last line of the tour says how long the run must last.
last="$(grep -v '^#' "$tour" | awk 'NF { t = $1 } END { print t }')"
seconds="$(awk -v t="$last" 'BEGIN { print t + 0.2 }')"
cd "$out"
TILTOPIA_NO_AUDIO=1 "$exe" --headless --display "$display" --seconds "$seconds" --script "$tour" \
  --prefs "$prefs/settings.txt"
echo "screens.sh: pictures in $out"
