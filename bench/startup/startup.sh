#!/usr/bin/env bash
# Start-up time: from launch to the first drawn frame, headless at 1080x1920, several runs each, as
# min and median and as ratios to baselines measured in the same run (the machine is shared and
# noisy, so only ratios travel). The app stamps the wall clock when its first frame has been drawn
# (TILTOPIA_START_STAMP=1, before the PNG is encoded); the time is taken from the moment just before
# launch, so process start and library loading count.
#   bare     --version: the program starts and quits (process start, libraries loaded), whole process
#   scene    the first screen built and one frame of logic run, nothing drawn, whole process (its
#            exit waits for a sound that a worker is still making)
#   first    launch to the first frame drawn, every picture painted (picture cache off)
#   cold     the same with the picture cache on but empty (paints, then stores)
#   warm     the same with the picture cache filled by the run before
#   png      whole process of "first": the frame drawn, encoded as a 1080x1920 PNG and written
# Where there is a display ($DISPLAY), the same in a window of that size (for an unshrunk 1080x1920
# window the screen must be at least 1080x2134, e.g. Xvfb :N -screen 0 1200x2200x24):
#   window   launch to the first frame drawn and shown in the window, picture cache off
#   wwarm    the same with the picture cache filled by the run before (a window's usual start)
# With a second program (another build, for a before-and-after in the same run):
#   other    launch to the first frame drawn by that program, as "first"
#   owindow  the same in a window, as "window"
# Usage: bench/startup/startup.sh [path/to/tiltopia] [runs] [WxH] [path/to/other/tiltopia]
set -euo pipefail
bin=${1:-build/release/app/tiltopia}
runs=${2:-7}
display=${3:-1080x1920}
other=${4:-}
[ -x "$bin" ] || { echo "no program at $bin (build the release preset first)" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other" ] || { echo "no program at $other" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TILTOPIA_NO_AUDIO=1 XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
frame=(--headless --display "$display" --seconds 0.017)
window=(--display "$display" --seconds 0.05)
variants=(bare scene first cold warm png)
[ -n "${DISPLAY:-}" ] && variants+=(window wwarm)
[ -n "$other" ] && variants+=(other)
[ -n "$other" ] && [ -n "${DISPLAY:-}" ] && variants+=(owindow)

# Wall seconds of one whole run of the command.
whole() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  echo "$EPOCHREALTIME - $start" | bc -l
}

# Seconds from launch to the first drawn frame's stamp.
first() {
  local start=$EPOCHREALTIME stamp
  stamp=$(TILTOPIA_START_STAMP=1 "$@" 2>&1 >/dev/null | sed -n 's/^tiltopia: first frame drawn at \([0-9.]*\).*/\1/p')
  [ -n "$stamp" ] || { echo "no first-frame stamp from: $*" >&2; exit 1; }
  echo "$stamp - $start" | bc -l
}

declare -A times
for ((i = 0; i < runs; i++)); do
  # Interleaved, so that a noisy moment hits every variant alike.
  times[bare]+="$(whole "$bin" --version) "
  times[scene]+="$(whole "$bin" "${frame[@]}") "
  times[first]+="$(TILTOPIA_ART_CACHE=0 first "$bin" "${frame[@]}" --screenshot "$work/first.png") "
  times[png]+="$(TILTOPIA_ART_CACHE=0 whole "$bin" "${frame[@]}" --screenshot "$work/png.png") "
  rm -rf "$work/cache"
  times[cold]+="$(TILTOPIA_ART_CACHE=1 first "$bin" "${frame[@]}" --screenshot "$work/cold.png") "
  times[warm]+="$(TILTOPIA_ART_CACHE=1 first "$bin" "${frame[@]}" --screenshot "$work/warm.png") "
  if [ -n "${DISPLAY:-}" ]; then
    times[window]+="$(TILTOPIA_ART_CACHE=0 first "$bin" "${window[@]}") "
    times[wwarm]+="$(TILTOPIA_ART_CACHE=1 first "$bin" "${window[@]}") "
  fi
  if [ -n "$other" ]; then
    times[other]+="$(TILTOPIA_ART_CACHE=0 first "$other" "${frame[@]}" --screenshot "$work/other.png") "
    [ -z "${DISPLAY:-}" ] || times[owindow]+="$(TILTOPIA_ART_CACHE=0 first "$other" "${window[@]}") "
  fi
done
cmp -s "$work/first.png" "$work/warm.png" || echo "WARNING: the frame drawn from stored pictures differs" >&2
[ -z "$other" ] || cmp -s "$work/first.png" "$work/other.png" || echo "NOTE: the other program draws a different first frame" >&2

stat() {  # min and median in ms of a list of seconds
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.0f %.0f", v[1]*1000, m*1000}'
}
read -r bare_min bare_med <<<"$(stat "${times[bare]}")"
read -r scene_min scene_med <<<"$(stat "${times[scene]}")"
echo "start-up at $display, $runs runs each (ms; ratios of min and median to the same run's baselines)"
printf "%-6s %8s %8s %10s %10s %11s %11s\n" variant min med min/bare med/bare min/scene med/scene
for v in "${variants[@]}"; do
  read -r mn md <<<"$(stat "${times[$v]}")"
  printf "%-6s %8d %8d %10.2f %10.2f %11.2f %11.2f\n" "$v" "$mn" "$md" \
    "$(echo "$mn / $bare_min" | bc -l)" "$(echo "$md / $bare_med" | bc -l)" \
    "$(echo "$mn / $scene_min" | bc -l)" "$(echo "$md / $scene_med" | bc -l)"
done
