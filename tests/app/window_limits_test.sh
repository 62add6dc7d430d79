#!/usr/bin/env bash
# The windowed toy at its limits, on a virtual X display of its own: a window stretched far past
# what a frame may be (16000 x 9000) draws at most 8192 a side, scaled up, keeping the window's
# shape; and a window whose X display goes away still saves the settings on the way out.
# Skips (status 77) only when Xvfb cannot start here.
#   window_limits_test.sh PROGRAM
set -u
exe="$1"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/deps.sh installs it)"; exit 1; }
start_xvfb() {
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1200x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "SKIP: Xvfb cannot start here"; exit 77; }
  export DISPLAY=":$(head -1 "$work/display")"
}
start_app() {  # start_app <prefs> [options...]
  local prefs="$1"
  shift
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_RENDER_DRIVER=software TILTOPIA_NO_AUDIO=1 \
    "$exe" --display 540x960 --prefs "$prefs" "$@" >"$work/out" 2>"$work/err" &
  app_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tiltopia$' 2>/dev/null | head -1)
  [ -n "$window" ] || { echo "FAIL: no Tiltopia window appeared"; cat "$work/err"; exit 1; }
  sleep 1
}
wait_app() {  # the app's exit status, or 124 when it does not end within 30 s
  timeout 30 tail --pid="$app_pid" -f /dev/null || { echo "FAIL: the toy did not end"; kill -9 "$app_pid"; }
  wait "$app_pid"
  local status=$?
  app_pid=""
  return $status
}
fail=0

start_xvfb
start_app "$work/big.txt" --dump "$work/big.json"
xdotool windowsize "$window" 16000 9000
sleep 2
kill -TERM "$app_pid"  # a window's SDL makes it a quit, as closing the window is
wait_app
status=$?
[ "$status" = 0 ] || { echo "FAIL: the stretched window ended with $status"; cat "$work/err"; fail=1; }
python3 - "$work/big.json" <<'PY' || fail=1
import json, sys
w, h = json.load(open(sys.argv[1]))["display"]
if max(w, h) > 8192 or abs(w / h - 16000 / 9000) > 0.01:
    sys.exit(f"FAIL: a 16000 x 9000 window drew at {w} x {h}, wanted at most 8192 a side in its shape")
PY

# The X connection lost: the display itself ends under the toy.
start_app "$work/lost.txt"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
wait_app
grep -q "PrefSaved" "$work/lost.txt" 2>/dev/null || { echo "FAIL: the settings were not saved when the display went away"; cat "$work/err"; fail=1; }
exit $fail
