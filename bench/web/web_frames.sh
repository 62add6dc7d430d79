#!/usr/bin/env bash
# The browser build against the desktop build in the same run, on every screen with five fingers
# playing: window_fps.sh's tour, played by the desktop program in a window on a virtual X display
# (SDL's software renderer, as a machine without a GPU shows frames) and by the page in headless
# Chromium through its automation hook. Prints per screen both frame rates, their ratio, and the
# page's work per frame (median and 90th percentile, ms); then the download (gzipped) and the
# page's time to its first frame.
#
# Usage: bench/web/web_frames.sh [--display WxH] [--seconds S] [--cpus LIST]
# Needs the desktop release build, the web build (bash scripts/web.sh) and its cache's playwright-core.
set -euo pipefail
cd "$(dirname "$0")/../.."
display=1080x1920
seconds=3
cpus=all
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    *) echo "web_frames.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
cache=${TILTOPIA_WEB_CACHE:-build/web-cache}
[ -f build/web/tiltopia.wasm ] || { echo "web_frames.sh: no web build (bash scripts/web.sh)" >&2; exit 1; }
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT

bash bench/window/window_fps.sh --configs software --runs 1 --seconds "$seconds" --display "$display" \
  --cpus "$cpus" --keep "$work/desktop" >"$work/desktop.txt"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 build/web/serve.py build/web "$port" -q &
server=$!
sleep 0.5
pin=()
[ "$cpus" != all ] && pin=(taskset -c "$cpus")
NODE_PATH=$cache/node/node_modules "${pin[@]}" node bench/web/web_frames.mjs "http://localhost:$port/" \
  "$work/desktop/tour.txt" "$display" >"$work/web.txt"

echo "display $display, $seconds s measured per screen, five fingers, cores: $cpus"
printf "%-12s %12s %12s %14s %13s %13s\n" screen desktop_fps browser_fps browser/desktop work_med_ms work_p90_ms
for n in 1 2 3 4 5 6 7 8; do
  d=$(awk -v n=$n '$1 == "software" && $2 ~ ("^" n "-") {print $4}' "$work/desktop.txt")
  read -r _ name fps med p90 < <(grep "^web $n-" "$work/web.txt")
  printf "%-12s %12s %12s %14s %13s %13s\n" "$name" "$d" "$fps" "$(awk -v a="$fps" -v b="$d" 'BEGIN{printf "%.2f", a/b}')" "$med" "$p90"
done
gz=0
for f in build/web/*.js build/web/*.wasm build/web/*.data build/web/*.html build/web/*.css build/web/*.webmanifest build/web/icons/*; do
  gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
echo "download: $(du -cb build/web/*.js build/web/*.wasm build/web/*.data build/web/*.html build/web/*.css build/web/*.webmanifest build/web/icons/* | tail -1 | cut -f1) bytes, $gz gzipped"
echo "first frame: $(awk '/^web first-frame/ {print $3}' "$work/web.txt") ms after the page was opened"
