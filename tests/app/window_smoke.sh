#!/usr/bin/env bash
# Starts the real game binary on a virtual display, lets it present a few frames and
# checks that the last one shows something.
set -euo pipefail
game=$1
png_stats=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(xvfb-run -a -s '-screen 0 720x1280x24' "$game" --data "$work/data" --frames 10 --screenshot "$work/frame.png" 2>&1)
echo "$out"
grep -q 'frames presented: 10' <<<"$out"
"$png_stats" "$work/frame.png"
