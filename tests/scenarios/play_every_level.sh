#!/usr/bin/env bash
# Plays every shipped level from 301 on (the pair split) and every challenge to its win, whatever
# blocks content/ holds when it runs, so a new block is played without touching this script.
# One velkora-sim per block file, loading its levels one after another; the blocks run side by side.
# usage: play_every_level.sh VELKORA_SIM CONTENT_DIR
set -uo pipefail
sim=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play SCENE WIN_PANEL FIRST_INDEX BLOCK_FILE: writes the block's command stream and runs it.
play() {
  local scene=$1 panel=$2 first=$3 file=$4 name
  name=$scene-$(basename "$file" .txt)
  # Every ":" starts a level, so a block of n levels holds n - 1 of them.
  local n=$(( $(tr -cd ':' <"$file" | wc -c) + 1 ))
  local i counter
  for (( i = 0; i < n; i++ )); do
    counter=$(( first + i ))
    printf '# level %d\ncounter %d\nload %s\nexpect /scene "%s"\nexpect /objects/%s false\n' \
      $(( counter + 1 )) "$counter" "$scene" "$scene" "$panel"
    printf 'solve\nwait 1\nexpect /level_counter %d\nexpect /objects/%s true\n' "$counter" "$panel"
  done >"$work/$name.sim"
  if ! "$sim" --content "$content" --now 2026-03-01T12:00:00 "$work/$name.sim" \
      >/dev/null 2>"$work/$name.err"; then
    # The driver names the failing line; the comment above it names the level.
    local line
    line=$(sed -n 's/^velkora-sim: line \([0-9]*\):.*/\1/p' "$work/$name.err" | head -n 1)
    echo "FAIL $scene $(basename "$file"): $(head -n 1 "$work/$name.err")"
    [[ -n $line ]] && head -n "$line" "$work/$name.sim" | grep '^# level' | tail -n 1
    return 1
  fi
  echo "ok   $scene $(basename "$file"): $n levels"
}

pids=()
for file in "$content"/game/level_*.txt; do
  k=$(basename "$file" .txt)
  k=${k#level_}
  # Blocks 1 to 3 use the fixed split and are played by their own scenarios.
  (( k >= 4 )) && { play Game WinLevel.panel_win_level $(( 100 * (k - 1) )) "$file" & pids+=($!); }
done
for file in "$content"/chalesh/level_*.txt; do
  k=$(basename "$file" .txt)
  k=${k#level_}
  play Chalesh WinChalesh.panel_win_level $(( 100 * (k - 1) )) "$file" & pids+=($!)
done
(( ${#pids[@]} > 0 )) || { echo "no blocks found in $content"; exit 1; }
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
