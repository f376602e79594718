#!/usr/bin/env bash
# A coin pack bought while the game is killed at each durable write around the purchase:
# whatever the kill point, the next run (where the store still owns the purchase unless
# the game lived to consume it) ends with the pack credited exactly once.
set -uo pipefail
sim=$1
content=$2
run() { "$sim" --data "$data" --content "$content" --now 2026-03-01T12:00:00; }
trap 'rm -rf "${data:-}"' EXIT
for point in before after; do
  for n in $(seq 1 9); do  # the purchase's own write is the 4th
    rm -rf "${data:-}"
    data=$(mktemp -d)
    VELKORA_KILL_AT=$point:$n run >/dev/null 2>&1 <<'S'
load Menu
press InAppStore.purchaseProduct 1
buy-ok
frame
S
    status=$?
    owned=""
    case $status in
      0) ;;
      137) owned="owned velkora_coin_1280 headless-order-1" ;;
      *) echo "$point:$n: the run ended with $status"; exit 1 ;;
    esac
    run >/dev/null <<S || { echo "$point:$n (status $status): not credited exactly once"; exit 1; }
$owned
load Menu
frame
expect /prefs/coin 1380
expect /coin 1380
load Menu
frame
expect /prefs/coin 1380
S
  done
done
echo "purchase kill points passed"
