#!/usr/bin/env bash
# Time to the first presented frame of the game against a bare SDL2 program that
# opens the same window and presents one frame, both on one virtual display.
# Usage: first_frame.sh GAME BARE [RUNS]
set -euo pipefail
if [ -z "${VELKORA_IN_XVFB:-}" ]; then
  VELKORA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 720x1280x24' bash "$0" "$@"
fi
game=$1 bare=$2 runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median time from launch until the program says its first frame is presented
# (the time it takes to quit afterwards is not counted).
median_ms() {
  local times=() t0 t1
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    t1=$("$@" 2>/dev/null | { read -r _; date +%s%N; cat >/dev/null; })
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

"$game" --data "$work/data" --frames 1 >/dev/null 2>&1  # first run creates the data folder
g=$(median_ms "$game" --data "$work/data" --frames 1 --report-first-frame)
b=$(median_ms "$bare")
echo "first presented frame: game $g ms, bare SDL2 $b ms (median of $runs)"
awk -v g="$g" -v b="$b" 'BEGIN { printf "ratio game/bare: %.2f (goal: at most 1.3)\n", g / b }'
