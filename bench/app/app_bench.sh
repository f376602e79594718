#!/usr/bin/env bash
# The game against a bare SDL2 program that opens the same window (and, for the idle
# figures, presents a cleared frame each vsync), side by side on one virtual display,
# runs interleaved: time to the first presented frame, peak memory, and CPU while idle
# in the menu and in a level (tiles at rest), on all cores and on two.
# Usage: app_bench.sh GAME BARE [RUNS] [IDLE_SECONDS]
set -euo pipefail
if [ -z "${VELKORA_IN_XVFB:-}" ]; then
  VELKORA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 720x1280x24' bash "$0" "$@"
fi
game=$1 bare=$2 runs=${3:-5} idle=${4:-20}
settle=4  # seconds for the scene to come to rest before measuring
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Milliseconds from launch until the program says its first frame is presented.
first_frame_ms() {
  local t0 t1
  t0=$(date +%s%N)
  t1=$("$@" 2>/dev/null | { read -r _; date +%s%N; cat >/dev/null; })
  echo $(((t1 - t0) / 1000000))
}

# CPU share of one core (percent) over $idle seconds after $settle, and peak memory (kB).
idle_figures() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local c0 c1
  c0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$idle"
  c1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local hwm
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$c0" -v b="$c1" -v hz="$hz" -v s="$idle" -v m="$hwm" \
    'BEGIN {printf "%.2f %d\n", (b - a) * 100 / hz / s, m}'
}

"$game" --data "$work/data" --frames 1 >/dev/null 2>&1  # the first run creates the data folder

report() {
  local label=$1
  shift
  local ff_g=() ff_b=() menu=() level=() idle_b=() mem_g=() mem_b=()
  for _ in $(seq "$runs"); do
    ff_g+=("$(first_frame_ms "$@" "$game" --data "$work/data" --frames 1 --report-first-frame)")
    ff_b+=("$(first_frame_ms "$@" "$bare")")
    read -r c m < <(idle_figures "$@" "$game" --data "$work/data" --scene Menu)
    menu+=("$c") mem_g+=("$m")
    read -r c m < <(idle_figures "$@" "$bare" --loop)
    idle_b+=("$c") mem_b+=("$m")
    read -r c m < <(idle_figures "$@" "$game" --data "$work/data" --scene Game)
    level+=("$c") mem_g+=("$m")
  done
  local g b mg mb cm cl cb
  g=$(printf '%s\n' "${ff_g[@]}" | median) b=$(printf '%s\n' "${ff_b[@]}" | median)
  mg=$(printf '%s\n' "${mem_g[@]}" | sort -n | tail -1) mb=$(printf '%s\n' "${mem_b[@]}" | median)
  cm=$(printf '%s\n' "${menu[@]}" | median) cl=$(printf '%s\n' "${level[@]}" | median)
  cb=$(printf "%s\n" "${idle_b[@]}" | median)
  echo "== $label (median of $runs interleaved runs; idle over ${idle} s)"
  printf '%-34s %10s %10s %8s\n' figure game bare ratio
  awk -v g="$g" -v b="$b" 'BEGIN {printf "%-34s %8d ms %7d ms %8.2f   (goal <= 1.3)\n", "time to the first presented frame", g, b, g / b}'
  awk -v g="$mg" -v b="$mb" 'BEGIN {printf "%-34s %7.1f MB %7.1f MB %8.2f   (goal <= 1.3)\n", "peak memory", g / 1024, b / 1024, g / b}'
  awk -v g="$cm" -v b="$cb" 'BEGIN {printf "%-34s %8.2f %% %8.2f %% %8.2f   (goal <= 0.25)\n", "CPU of a core, idle in the menu", g, b, (b > 0 ? g / b : 0)}'
  awk -v g="$cl" -v b="$cb" 'BEGIN {printf "%-34s %8.2f %% %8.2f %% %8.2f   (goal <= 0.25)\n", "CPU of a core, idle in a level", g, b, (b > 0 ? g / b : 0)}'
}

report "all cores ($(nproc))"
report "two cores" taskset -c 0,1
