#!/usr/bin/env bash
# Typed text too long: two soft falling knocks, muted so they never scold.
. "$(dirname "$0")/lib.sh"
tone "$work/a.wav" 0.16 311.13 0.05 triangle
tone "$work/b0.wav" 0.22 233.08 0.07 triangle
later "$work/b.wav" 0.13 "$work/b0.wav"
mixdown "$work/m.wav" "$work/a.wav" "$work/b.wav"
sox "$work/m.wav" "$work/mix.wav" lowpass 1400
finish "$work/mix.wav" "$1" -6
