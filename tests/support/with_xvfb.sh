#!/usr/bin/env bash
# with_xvfb.sh PROGRAM [ARGS...]: runs PROGRAM on a virtual X display of its own and exits with its
# status. Skips (status 77) only when Xvfb is not installed or cannot start here.
# XVFB_SCREEN sets the display's size and depth (default 640x640x24).
set -u
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed, so no virtual display can start"; exit 77; }
# Xvfb picks a free display number itself and writes it to the descriptor: parallel runs never collide.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-640x640x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "SKIP: Xvfb cannot start here: $(tail -3 "$work/xvfb.log" | tr '\n' ' ')"
  exit 77
fi
# The sanitizer build leaves leak checking to the programs without a window: the desktop libraries
# SDL loads at run time keep a few blocks to the end that cannot be told apart by name.
DISPLAY=":$(head -1 "$work/display")" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"
