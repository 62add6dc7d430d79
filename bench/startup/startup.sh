#!/usr/bin/env bash
# Start-up time, whole process: from launch to the first drawn frame written out, headless at
# 1080x1920, several runs each, as min and median wall time and as ratios to baselines measured in
# the same run (the machine is shared and noisy, so only ratios travel):
#   bare       --version: the program starts and quits (process start, libraries loaded)
#   scene      the first screen built and one frame of logic run, nothing drawn
#   off        the first frame drawn and written as a PNG, every picture painted (picture cache off)
#   cold       the same with the picture cache on but empty (paints, then stores)
#   warm       the same with the picture cache filled by the run before
# "off", "cold" and "warm" include writing the 1080x1920 PNG, which "scene" does not.
# Usage: bench/startup/startup.sh [path/to/tiltopia] [runs]
set -euo pipefail
bin=${1:-build/release/app/tiltopia}
runs=${2:-7}
[ -x "$bin" ] || { echo "no program at $bin (build the release preset first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TILTOPIA_NO_AUDIO=1 XDG_CACHE_HOME="$work/cache"
frame=(--headless --display 1080x1920 --seconds 0.017)

# Wall seconds of one run of the command.
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

declare -A times
for ((i = 0; i < runs; i++)); do
  # Interleaved, so that a noisy moment hits every variant alike.
  times[bare]+="$(wall "$bin" --version) "
  times[scene]+="$(wall "$bin" "${frame[@]}") "
  times[off]+="$(TILTOPIA_ART_CACHE=0 wall "$bin" "${frame[@]}" --screenshot "$work/off.png") "
  rm -rf "$work/cache"
  times[cold]+="$(TILTOPIA_ART_CACHE=1 wall "$bin" "${frame[@]}" --screenshot "$work/cold.png") "
  times[warm]+="$(TILTOPIA_ART_CACHE=1 wall "$bin" "${frame[@]}" --screenshot "$work/warm.png") "
done
cmp -s "$work/off.png" "$work/warm.png" || echo "WARNING: the frame drawn from stored pictures differs" >&2

stat() {  # min and median in ms of a list of seconds
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.0f %.0f", v[1]*1000, m*1000}'
}
read -r scene_min scene_med <<<"$(stat "${times[scene]}")"
printf "%-6s %8s %8s %12s %12s\n" variant min_ms med_ms min/scene med/scene
for v in bare scene off cold warm; do
  read -r mn md <<<"$(stat "${times[$v]}")"
  printf "%-6s %8d %8d %12.2f %12.2f\n" "$v" "$mn" "$md" "$(echo "$mn / $scene_min" | bc -l)" "$(echo "$md / $scene_med" | bc -l)"
done
