#!/usr/bin/env bash
# Frame rate of the windowed toy on a virtual X display, whole process, on every screen with five
# fingers playing, for each way a window on a machine without a GPU can show its frames:
#   software  SDL's software renderer (the frame goes into the window's own surface)
#   gl        SDL's choice, Mesa's software OpenGL held to two threads (found to draw in software,
#             so the frame also goes into the window's surface)
#   texture   --present texture on that same OpenGL: the frame shown as one streaming texture, the
#             way a machine with a GPU shows it
# One run tours all the screens: on each it lifts every finger, taps the right arrow, waits for the
# pan, puts five fingers down across the screen and moves them in small circles, then takes a state
# dump at the start and at the end of a measured stretch. A screen's rate is the change of the dump's
# `frame` over the change of its `time` (in a window, game time is wall time). Several runs per
# configuration, interleaved, so a noisy moment hits every configuration alike; min and median per
# screen, and their ratio to the 60 frames a second a child's eye wants.
# The app and the X server are pinned to two cores (taskset), as on a small machine.
#
# Usage: bench/window/window_fps.sh [options]
#   --bin PATH        the program (default build/release/app/tiltopia)
#   --runs N          runs per configuration (default 3)
#   --seconds S       measured seconds per screen (default 3)
#   --display WxH     window size (default 1080x1920)
#   --configs "A B"   configurations to run (default "software gl texture")
#   --cpus LIST       cores for taskset (default 0,1; "all" runs unpinned)
#   --keep DIR        keeps the scripts, dumps and logs in DIR
set -euo pipefail
bin=build/release/app/tiltopia
runs=3
seconds=3
display=1080x1920
configs="software gl texture"
cpus=0,1
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --configs) configs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "window_fps.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "window_fps.sh: no program at $bin (build the release preset first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_fps.sh: Xvfb is not installed" >&2; exit 1; }
width=${display%x*}
height=${display#*x}
screens=8

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -f "$work/tiltopia"
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the program, so a rebuild while the benchmark runs does not change what it measures (it
# finds its assets beside the source tree through TILTOPIA_ASSETS).
assets=${TILTOPIA_ASSETS:-$(cd "$(dirname "$0")/../.." && pwd)/assets}
cp "$bin" "$work/tiltopia"
bin="$work/tiltopia"
export TILTOPIA_ASSETS="$assets"

pin=()
[ "$cpus" != all ] && pin=(taskset -c "$cpus")

# A screen big enough that the window is not shrunk to fit (the app keeps a window within 90% of
# the screen's height).
exec 3>"$work/display"
"${pin[@]}" Xvfb -displayfd 3 -screen 0 "$((width + 120))x$((height * 10 / 9 + 80))x24" -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window_fps.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The tour: per screen, dump s<N>a.json when the fingers have played for a second, s<N>b.json
# $seconds later.
awk -v screens="$screens" -v s="$seconds" -v w="$width" -v h="$height" -v dir="$work" 'BEGIN {
  t = 1.5
  xs[0] = 0.19; xs[1] = 0.80; xs[2] = 0.50; xs[3] = 0.28; xs[4] = 0.72
  ys[0] = 0.16; ys[1] = 0.26; ys[2] = 0.50; ys[3] = 0.73; ys[4] = 0.62
  for (n = 0; n < screens; n++) {
    if (n > 0) {
      for (f = 1; f <= 5; f++) printf "%.2f touch-up %d\n", t, f
      t += 0.1; printf "%.2f tap @RightArrow\n", t; t += 1.0
    }
    for (f = 0; f < 5; f++) printf "%.2f touch-down %d %d %d\n", t, f + 1, xs[f] * w, ys[f] * h
    start = t
    for (k = 1; start + k * 0.1 <= start + 1.0 + s + 0.05; k++) {
      tk = start + k * 0.1
      for (f = 0; f < 5; f++)
        printf "%.2f touch-move %d %d %d\n", tk, f + 1, xs[f] * w + 40 * cos(k * 0.5 + f), ys[f] * h + 40 * sin(k * 0.5 + f)
      if (k == 10) printf "%.2f dump %s/s%da.json\n", tk, dir, n
    }
    printf "%.2f dump %s/s%db.json\n", start + 1.0 + s, dir, n
    t = start + 1.0 + s + 0.1
  }
  printf "%.2f log tour done\n", t
  print t + 0.2 > (dir "/length")
}' >"$work/tour.txt"
length=$(cat "$work/length")

field() { grep -o "\"$2\":[0-9.e+-]*" "$1" | head -1 | cut -d: -f2; }

# One run of a configuration: prints one rate per screen.
run() {
  local config=$1 r=$2 out="$work/$1-$2"
  mkdir -p "$out"
  sed "s#$work/#$out/#" "$work/tour.txt" >"$out/tour.txt"
  local env=(TILTOPIA_NO_AUDIO=1 TILTOPIA_ART_CACHE=0 LP_NUM_THREADS=2)
  local args=(--display "$display" --seconds "$length" --script "$out/tour.txt" --prefs "$out/settings.txt")
  case "$config" in
    software) env+=(SDL_RENDER_DRIVER=software) ;;
    gl) ;;
    texture) args+=(--present texture) ;;
  esac
  env "${env[@]}" "${pin[@]}" "$bin" "${args[@]}" >"$out/out" 2>"$out/err" || true
  local rates=""
  for ((n = 0; n < screens; n++)); do
    if [ -f "$out/s${n}a.json" ] && [ -f "$out/s${n}b.json" ]; then
      rates+="$(awk -v f0="$(field "$out/s${n}a.json" frame)" -v f1="$(field "$out/s${n}b.json" frame)" \
        -v t0="$(field "$out/s${n}a.json" time)" -v t1="$(field "$out/s${n}b.json" time)" \
        'BEGIN { printf "%.1f", (f1 - f0) / (t1 - t0) }') "
    else
      rates+="nan "
    fi
  done
  echo "$rates"
  grep -h "Renderer:" "$out/err" | sort -u >"$out/renderer"
}

declare -A rates
for ((r = 0; r < runs; r++)); do
  for c in $configs; do
    rates[$c]+="$(run "$c" "$r")|"
  done
done

names=(Balls Bubbles Space Numbers Music Pinball Machine Garden)
echo "window ${display}, cores: ${cpus}, runs: ${runs}, ${seconds} s measured per screen, five fingers"
for c in $configs; do
  echo "$c: $(cat "$work/$c-0/renderer" | tr '\n' ' ')"
done
printf "%-8s %-8s %8s %8s %10s %10s\n" config screen min_fps med_fps min/60 med/60
for c in $configs; do
  for ((n = 0; n < screens; n++)); do
    tr '|' '\n' <<<"${rates[$c]}" | grep . | awk -v n=$((n + 1)) '{print $n}' | sort -g |
      awk -v c="$c" -v s="$((n + 1))-${names[$n]}" '{v[NR]=$1} END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%-8s %-10s %6.1f %8.1f %10.3f %10.3f\n", c, s, v[1], m, v[1] / 60, m / 60 }'
  done
done
