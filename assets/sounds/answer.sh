#!/usr/bin/env bash
# An answer found: two rising chimes, D5 then A5, left to ring.
. "$(dirname "$0")/lib.sh"
bell "$work/a.wav" 0.6 587.33 0.16
bell "$work/b0.wav" 0.49 880 0.2
later "$work/b.wav" 0.11 "$work/b0.wav"
mixdown "$work/mix.wav" "$work/a.wav" "$work/b.wav"
finish "$work/mix.wav" "$1" -6
