#!/usr/bin/env bash
# The crash switch of the durable writer, armed from the environment: velkora-sim dies by
# SIGKILL right after the N-th rename, and the next run finds every write before it, none after.
set -uo pipefail
sim=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$sim" --data "$data" --content "$content" --now 2026-03-01T12:00:00; }

run <<'S' >/dev/null
pref level 1
S
VELKORA_KILL_AT=after:2 run <<'S' >/dev/null 2>&1
pref coin 250
pref level 3
pref level_plass 20
S
status=$?
[ "$status" -eq 137 ] || { echo "expected death by SIGKILL (137), got $status"; exit 1; }
# The clock's own keys (clock_utc, clock_skew) sit beside the game's in the store.
prefs=$(run <<'S' | grep -o '"prefs":{[^}]*}'
expect /prefs/coin 250
expect /prefs/level 3
dump
S
) || exit 1
case "$prefs" in
  *'"level_plass"'* | '') echo "a write after the kill point reached the disk: $prefs"; exit 1 ;;
esac
echo "kill point checks passed"
