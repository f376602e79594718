#!/usr/bin/env bash
# The challenge's day across runs on one data folder: the device clock set back between runs
# and a move to another time zone keep it shut until the same instant; it opens after.
set -euo pipefail
sim=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$sim" --data "$data" --content "$content" --now "$1" --utc-offset "$2"; }

run 2026-03-01T12:00:00 210 <<'S'
pref level 10
load Menu
click 0 -250
expect /scene "Chalesh"
S
# The player sets the device clock back a day before starting again.
run 2026-02-28T12:10:00 210 <<'S'
load Menu
expect /objects/ChaleshTime.btn false
expect /labels/ChaleshTime.txt_hour "23"
# Deleting the plain deadline by hand opens nothing either.
plain lastChaleshOpen 0
load Level
expect /objects/ChaleshTime.btn false
expect-has /log "lastChaleshOpen: the plain deadline is missing or unreadable; its tamper-resistant copy holds"
S
# Three hours later at −05:00: 11:30 UTC, 06:30 local; 21 hours are left to the frame.
run 2026-03-01T06:30:00 -300 <<'S'
load Menu
expect /objects/ChaleshTime.btn false
expect /labels/ChaleshTime.txt_hour "21"
expect /labels/ChaleshTime.txt_min "00"
S
# A second past the deadline, back at +03:30.
run 2026-03-02T12:00:01 210 <<'S'
load Menu
expect /objects/ChaleshTime.btn true
expect /objects/ChaleshTime.gm_time false
S
echo "challenge day checks passed"
