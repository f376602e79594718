#!/usr/bin/env bash
# A tile tapped: a small marimba knock, lower and rounder than the click.
. "$(dirname "$0")/lib.sh"
bell "$work/a.wav" 0.14 880 0.045
tone "$work/b.wav" 0.14 440 0.03 sine 0.5
raw "$work/n.wav" synth 0.03 pinknoise fade l 0 0.03 0.03 vol 0.15 lowpass 3000
mixdown "$work/mix.wav" "$work/a.wav" "$work/b.wav" "$work/n.wav"
finish "$work/mix.wav" "$1" -6
