#!/usr/bin/env bash
# The real windowed toy on a virtual X display, played with the mouse and the keys as a user would:
# holds the mouse on the red colour strip and drags it along the strips, tilts with the arrow keys,
# turns the device over with U, clicks the light bulb and the right arrow, goes fullscreen with F11,
# then closes the window the way a window manager does. The state dump written at quit must show
# spawned balls, the camera on the second screen, the device upside down and the display size of the
# window as it really is; the settings file must exist and the exit status be 0.
# Skips (status 77) only when Xvfb cannot start here.
#
#   window_test.sh PROGRAM CLOSE_WINDOW_HELPER [texture]
# With "texture" the frames go through a streaming texture on the OpenGL SDL finds (Mesa's software
# one, held to two threads), the way a machine with a GPU shows them; otherwise through SDL's
# software renderer into the window's surface.
set -u
# On a virtual display of its own, big enough for a fullscreen window to differ from the window.
if [ -z "${WINDOW_TEST_ON_XVFB:-}" ]; then
  WINDOW_TEST_ON_XVFB=1 XVFB_SCREEN=1200x2000x24 exec bash "$(dirname "$0")/../support/with_xvfb.sh" bash "$0" "$@"
fi
exe="$1"
close_window="$2"
present="${3:-}"
work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/deps.sh installs it)"; exit 1; }

# One core's worth of drawing: SDL's software renderer at a quarter of the phone's pixels.
# In the sanitizer build, the leak check is left to the headless runs: at exit a window run keeps a
# few small blocks that the desktop libraries SDL loads at run time (D-Bus, X11) never free, and
# that cannot be told apart by name (those libraries are opened with dlopen). Address and
# undefined-behaviour checks stay on.
if [ "$present" = texture ]; then
  mode=(env LP_NUM_THREADS=2 "$exe" --present texture)
else
  mode=(env SDL_RENDER_DRIVER=software "$exe")
fi
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" TILTOPIA_NO_AUDIO=1 "${mode[@]}" --display 540x960 --prefs "$work/settings.txt" \
  --dump "$work/end.json" --verbose >"$work/out" 2>"$work/err" &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tiltopia$' 2>/dev/null | head -1)
if [ -z "$window" ]; then
  echo "FAIL: no Tiltopia window appeared"; cat "$work/err"; exit 1
fi
# The window opens before the scene loads; the game logs its settings line (a developer line,
# written with --verbose) once it is loaded.
for _ in $(seq 300); do grep -q "FIRST TIME\|PREFS EXIST" "$work/err" && break; sleep 0.1; done
grep -q "FIRST TIME\|PREFS EXIST" "$work/err" || { echo "FAIL: the scene did not load within 30 s"; cat "$work/err"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# Places in the window as fractions of its size (the layout of the first screen, portrait).
at() { xdotool mousemove --window "$window" "$((WIDTH * $1 / 1000))" "$((HEIGHT * $2 / 1000))"; }
# The first frames and the splash. The first frame paints the first screen's pictures, its backdrop
# at the window's full size among them: a few tenths of a second in a release build, a second or
# two in the sanitizer build on a busy machine.
sleep 2.5
at 83 280; xdotool mousedown 1; sleep 1.0   # hold on the red strip: balls stream
at 180 280; sleep 0.3; at 280 280; sleep 0.7  # drag along to the orange strip, still holding
xdotool mouseup 1
xdotool keydown Left; sleep 0.6; xdotool keyup Left   # tilt to the left, to the right, and back
xdotool keydown Right; sleep 0.6; xdotool keyup Right
xdotool key u; sleep 0.3                              # upside down
at 897 58; xdotool click 1; sleep 0.4                 # the light bulb
at 888 934; xdotool click 1; sleep 2.0                # the right arrow: pan to the second screen
# F11: no window manager runs here to make the window fullscreen, so the window itself must cover
# the display, and the toy lay out and draw for the size the window then really has.
xdotool key F11; sleep 1.0
eval "$(xdotool getwindowgeometry --shell "$window")"
"$close_window" "$window" || { echo "FAIL: could not ask the window to close"; exit 1; }

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "FAIL: the program did not quit when its window was closed"; exit 1
fi
wait "$app_pid"
status=$?
app_pid=""
fail=0
say() { echo "FAIL: $*"; fail=1; }
[ "$status" = 0 ] || { say "exit status $status"; cat "$work/err"; }
[ -f "$work/end.json" ] || { say "no state dump written at quit"; exit 1; }
dump=$(cat "$work/end.json")
balls=$(grep -o '"index":0,"name":"Balls","active":[a-z]*,"active_balls":[0-9]*' <<<"$dump" | grep -o '[0-9]*$')
[ "${balls:-0}" -gt 0 ] || say "holding the mouse on a colour strip spawned no balls"
grep -q '"current_screen":1' <<<"$dump" || say "clicking the right arrow did not move to the second screen"
# The pan takes half a second of game time; on a very slow machine it may still be under way at quit.
grep -q '"camera":{"position":\[[1-9]' <<<"$dump" || say "the camera did not pan towards the second screen: $(grep -o '"camera":{[^}]*}' <<<"$dump")"
grep -q '"inverted":true' <<<"$dump" || say "U did not turn the device upside down"
[ "$WIDTH x $HEIGHT" = "1200 x 2000" ] || say "F11 left the window at $WIDTH x $HEIGHT on a 1200 x 2000 display"
grep -q "\"display\":\[$WIDTH,$HEIGHT\]" <<<"$dump" ||
  say "the toy is laid out for $(grep -o '"display":\[[0-9,]*\]' <<<"$dump") in a window of $WIDTH x $HEIGHT"
grep -q '^tiltopia-settings' "$work/settings.txt" 2>/dev/null || say "the settings file was not written at quit"
if [ "$present" = texture ]; then
  grep -q "Renderer: showing frames through a streaming texture" "$work/err" || say "--present texture did not show frames through a texture"
  [ "$(grep -c "Renderer: showing frames" "$work/err")" = 1 ] || say "the renderer was set up more than once"
fi
echo "window run: $(grep -o '"frame":[0-9]*,' <<<"$dump") $(grep -o '"time":[0-9.]*' <<<"$dump"), ${balls:-no} balls on the first screen"
[ "$fail" = 0 ] || { echo "its log:"; tail -20 "$work/err"; }
exit $fail
