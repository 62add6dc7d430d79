#!/usr/bin/env bash
# Builds the toy and runs every test: the release build, then the debug build with AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs missing Debian packages first (see scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in release debug; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
# The browser build, played in headless Chromium (its toolchain and libraries are built once and
# kept in build/web-cache).
echo "== web build and tests"
bash scripts/web.sh test
echo "All tests passed."
