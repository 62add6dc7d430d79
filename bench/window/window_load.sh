#!/usr/bin/env bash
# Share of one core the windowed toy takes at 60 frames a second, per screen, busy and untouched, on
# a virtual X display, for one program or two side by side (a before-and-after in the same run: both
# run at the same time, each with its own X server, each pinned with it to a core of its own, so a
# noisy moment hits both alike).
#   busy       three fingers held down and circling on the screen (streaming balls, dragging toys)
#   untouched  nobody touches the screen (it still moves by itself where it has things that move)
# One run per mode tours all the screens: on each it taps the right arrow, waits for the pan, plays
# (or not) for a second, then measures for --seconds: the process's processor time over wall time
# (from /proc, between two state dumps) and the frame rate (the dumps' `frame` over their `time`).
# The window shows frames through SDL's software path (the window's own surface). At the end of the
# run the process's peak memory (maximum resident set) is printed too.
#
# Usage: bench/window/window_load.sh [options]
#   --bin PATH       the program (default build/release/app/tiltopia)
#   --other PATH     a second program, run beside it
#   --display WxH    window size (default 1080x1920)
#   --seconds S      measured seconds per screen (default 3)
#   --modes "A B"    modes (default "busy untouched")
#   --cpus "A B"     a core for the program and one for the other (default "2 3")
#   --xcpus "A B"    cores for their X servers (default: the same cores as the programs; on a
#                    device the display's own work is not the toy's)
#   --present P      --present for the app (default surface)
#   --driver D       SDL's renderer (SDL_RENDER_DRIVER, default software; "auto" leaves SDL's choice,
#                    OpenGL on Mesa's software rasteriser under Xvfb, held to one thread)
set -euo pipefail
bin=build/release/app/tiltopia
other=""
display=1080x1920
seconds=3
modes="busy untouched"
cpus="2 3"
xcpus=""
present=surface
driver=software
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --other) other=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --modes) modes=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --xcpus) xcpus=$2; shift 2 ;;
    --present) present=$2; shift 2 ;;
    --driver) driver=$2; shift 2 ;;
    *) echo "window_load.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "window_load.sh: no program at $bin" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other" ] || { echo "window_load.sh: no program at $other" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_load.sh: Xvfb is not installed" >&2; exit 1; }
width=${display%x*}
height=${display#*x}
screens=8
read -r cpu_a cpu_b <<<"$cpus"
[ -n "$xcpus" ] || xcpus=$cpus
read -r xcpu_a xcpu_b <<<"$xcpus"
work=$(mktemp -d)
cleanup() {
  for p in "$work"/xvfb-*.pid; do [ -f "$p" ] && kill "$(cat "$p")" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -r "$work"/. "$KEEP"/; fi
  rm -rf "$work"
}
trap cleanup EXIT
assets=${TILTOPIA_ASSETS:-$(cd "$(dirname "$0")/../.." && pwd)/assets}
export TILTOPIA_ASSETS="$assets"
cp "$bin" "$work/a"
[ -n "$other" ] && cp "$other" "$work/b"
tick=$(getconf CLK_TCK)

# An X server of its own on core $2 (files tagged $1); prints its display number.
start_x() {
  exec 3>"$work/display-$1"
  taskset -c "$2" Xvfb -displayfd 3 -screen 0 "$((width + 120))x$((height * 10 / 9 + 80))x24" -nolisten tcp -noreset \
    >"$work/xvfb-$1.log" 2>&1 &
  echo $! >"$work/xvfb-$1.pid"
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display-$1" ] && break; sleep 0.1; done
  head -1 "$work/display-$1"
}

# The tour of one mode: per screen, dump s<N>a.json when it has played a second, s<N>b.json later.
tour() {
  awk -v screens="$screens" -v s="$seconds" -v w="$width" -v h="$height" -v mode="$1" -v dir="$2" 'BEGIN {
    t = 1.5
    xs[0] = 0.25; xs[1] = 0.75; xs[2] = 0.50
    ys[0] = 0.30; ys[1] = 0.45; ys[2] = 0.65
    for (n = 0; n < screens; n++) {
      if (n > 0) { printf "%.2f tap @RightArrow\n", t; t += 1.2 }
      if (mode == "busy") for (f = 0; f < 3; f++) printf "%.2f touch-down %d %d %d\n", t, f + 1, xs[f] * w, ys[f] * h
      start = t
      for (k = 1; start + k * 0.1 <= start + 1.0 + s + 0.05; k++) {
        tk = start + k * 0.1
        if (mode == "busy")
          for (f = 0; f < 3; f++)
            printf "%.2f touch-move %d %d %d\n", tk, f + 1, xs[f] * w + 60 * cos(k * 0.4 + f), ys[f] * h + 60 * sin(k * 0.4 + f)
        if (k == 10) printf "%.2f dump %s/s%da.json\n", tk, dir, n
      }
      printf "%.2f dump %s/s%db.json\n", start + 1.0 + s, dir, n
      t = start + 1.0 + s + 0.1
      if (mode == "busy") for (f = 1; f <= 3; f++) printf "%.2f touch-up %d\n", t, f
      t += 0.1
    }
    print t + 0.3 > (dir "/length")
  }'
}

field() { grep -o "\"$2\":[0-9.e+-]*" "$1" | head -1 | cut -d: -f2; }
cputicks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# One program through one mode on one core (its X server on another, or the same): writes per
# screen "fps share" lines and the peak memory.
run() {
  local name=$1 mode=$2 core=$3 xcore=$4 out="$work/$1-$2"
  mkdir -p "$out"
  local x
  x=$(start_x "$core" "$xcore")
  tour "$mode" "$out" >"$out/tour.txt"
  local length
  length=$(cat "$out/length")
  local env=(DISPLAY=":$x" TILTOPIA_NO_AUDIO=1 TILTOPIA_ART_CACHE=0 LP_NUM_THREADS=1)
  [ "$driver" != auto ] && env+=(SDL_RENDER_DRIVER="$driver")
  env "${env[@]}" taskset -c "$core" /usr/bin/time -f "%M" -o "$out/peak" "$work/$name" --display "$display" --present "$present" \
    --seconds "$length" --script "$out/tour.txt" --prefs "$out/settings.txt" >"$out/out" 2>"$out/err" &
  local tpid=$!
  local app=""
  for _ in $(seq 100); do app=$(pgrep -P "$tpid" || true); [ -n "$app" ] && break; sleep 0.05; done
  for ((n = 0; n < screens; n++)); do
    while [ ! -f "$out/s${n}a.json" ] && kill -0 "$tpid" 2>/dev/null; do sleep 0.01; done
    local c0 w0 c1 w1
    c0=$(cputicks "$app"); w0=$EPOCHREALTIME
    while [ ! -f "$out/s${n}b.json" ] && kill -0 "$tpid" 2>/dev/null; do sleep 0.01; done
    c1=$(cputicks "$app"); w1=$EPOCHREALTIME
    if [ -f "$out/s${n}b.json" ]; then
      awk -v f0="$(field "$out/s${n}a.json" frame)" -v f1="$(field "$out/s${n}b.json" frame)" \
        -v t0="$(field "$out/s${n}a.json" time)" -v t1="$(field "$out/s${n}b.json" time)" \
        -v c="$((c1 - c0))" -v tick="$tick" -v w="$(echo "$w1 - $w0" | bc -l)" \
        'BEGIN { printf "%.1f %.3f\n", (f1 - f0) / (t1 - t0), c / tick / w }' >>"$out/result"
    else
      echo "nan nan" >>"$out/result"
    fi
  done
  wait "$tpid" || true
  kill "$(cat "$work/xvfb-$core.pid")" 2>/dev/null || true
}

names=(Balls Bubbles Space Numbers Music Pinball Machine Garden)
echo "window ${display}, --present ${present}, renderer ${driver}, one core each (X servers on ${xcpus}), ${seconds} s measured per screen"
for mode in $modes; do
  run a "$mode" "$cpu_a" "$xcpu_a" &
  if [ -n "$other" ]; then run b "$mode" "$cpu_b" "$xcpu_b" & fi
  wait
done
printf "%-10s %-11s %8s %8s" mode screen fps share
[ -n "$other" ] && printf " %9s %9s %9s" other_fps other_sh share/other
echo
for mode in $modes; do
  for ((n = 0; n < screens; n++)); do
    read -r fa sa < <(sed -n "$((n + 1))p" "$work/a-$mode/result")
    printf "%-10s %-11s %8s %8s" "$mode" "$((n + 1))-${names[$n]}" "$fa" "$sa"
    if [ -n "$other" ]; then
      read -r fb sb < <(sed -n "$((n + 1))p" "$work/b-$mode/result")
      printf " %9s %9s %9s" "$fb" "$sb" "$(awk -v a="$sa" -v b="$sb" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }')"
    fi
    echo
  done
  printf "%-10s %-11s %8s %8s MB" "$mode" peak-memory "" "$(( $(cat "$work/a-$mode/peak") / 1024 ))"
  [ -n "$other" ] && printf " %9s %9s MB" "" "$(( $(cat "$work/b-$mode/peak") / 1024 ))"
  echo
done
