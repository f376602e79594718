#!/usr/bin/env bash
# velkora-sim on one data folder across runs: preferences survive; an edited value in the
# tamper-resistant store reads as its default; a damaged store file is kept aside and the
# game starts with defaults. No run may crash.
set -euo pipefail
sim=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$sim" --data "$data" --content "$content" --now 2026-03-01T12:00:00; }

run <<'S'
pref coin 250
pref level 3
plain note hello there
S
run <<'S'
expect /prefs/coin 250
expect /prefs/level 3
expect /plain/note "hello there"
load Game
expect /coin 250
expect /level_counter 0
S

# A player edits the coin balance in the store file: the store as it stands is rejected.
sed -i 's/"value": "250"/"value": "9999"/' "$data/secure_prefs.json"
run <<'S' | grep -q 'failed the check over the whole store' || { echo "the rejection was not logged"; exit 1; }
load Game
expect /coin 100
dump
S
ls "$data" | grep -q '^secure_prefs.json.rejected$' || { echo "the rejected store was not kept"; exit 1; }
run <<'S'
pref level 3
S

# The file is damaged: it reads as empty and is kept aside for inspection.
printf '{"format": 1, "values": {"coin": ' > "$data/secure_prefs.json"
# Only the clock's trusted time, written again from its own state file, is in the store.
prefs=$(run <<'S' | grep -o '"prefs":{[^}]*}'
load Game
expect /coin 100
dump
S
)
case "$prefs" in
  *'"coin"'* | *'"level"'* | '') echo "the damaged store's values came back: $prefs"; exit 1 ;;
esac
ls "$data" | grep -q '^secure_prefs.json.' || { echo "the damaged file was not kept aside"; ls "$data"; exit 1; }
# Progress lists count when the game wrote them (the list command tags them as it does),
# never when written by hand.
lists=$(mktemp -d)
trap 'rm -rf "$data" "$lists"' EXIT
"$sim" --data "$lists" --content "$content" --now 2026-03-01T12:00:00 <<'S'
list ListWord 0
load Game
wait 0.5
expect /rows/0/found true
expect /files/ListWord ["0"]
S
printf '\xEF\xBB\xBF0\n1\n' > "$lists/ListWord"
"$sim" --data "$lists" --content "$content" --now 2026-03-01T12:00:00 <<'S'
load Game
wait 0.5
expect /rows/0/found false
expect /rows/1/found false
S
echo "persistence and tamper checks passed"
