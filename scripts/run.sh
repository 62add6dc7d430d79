#!/usr/bin/env bash
# Builds the toy (release) and runs it: in a window where there is a display; otherwise headless for
# a few seconds, writing a screenshot of the last frame. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target tiltopia
exe=build/release/app/tiltopia
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
shot="$PWD/tiltopia-screenshot.png"
echo "No display found: running headless for 5 seconds."
"$exe" --headless --seconds 5 --screenshot "$shot" "$@"
echo "Screenshot of the last frame: $shot"
