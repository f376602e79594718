#!/usr/bin/env bash
# Button click: a short, soft wooden tock.
. "$(dirname "$0")/lib.sh"
tone "$work/a.wav" 0.06 1250 0.010
tone "$work/b.wav" 0.06 2600 0.005 sine 0.35
raw "$work/n.wav" synth 0.06 pinknoise fade l 0 0.06 0.06 vol 0.25 highpass 1500
mixdown "$work/mix.wav" "$work/a.wav" "$work/b.wav" "$work/n.wav"
finish "$work/mix.wav" "$1" -6
