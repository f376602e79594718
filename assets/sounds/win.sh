#!/usr/bin/env bash
# Level won: a rising run in the game's mode (D, E half-flat, F, A, D) that opens onto
# a ringing chord, with a plucked low D under it.
. "$(dirname "$0")/lib.sh"
run=(587.33 640.49 698.46 880)
starts=(0 0.12 0.24 0.36)
parts=()
for i in 0 1 2 3; do
  bell "$work/r$i.wav" 0.6 "${run[$i]}" 0.16 0.8
  later "$work/rd$i.wav" "${starts[$i]}" "$work/r$i.wav"
  parts+=("$work/rd$i.wav")
done
chord=(587.33 880 1174.66)
levels=(0.9 0.7 0.6)
for i in 0 1 2; do
  bell "$work/c$i.wav" 1.7 "${chord[$i]}" 0.45 "${levels[$i]}"
  later "$work/cd$i.wav" 0.52 "$work/c$i.wav"
  parts+=("$work/cd$i.wav")
done
raw "$work/low0.wav" synth 1.7 pluck 146.83 lowpass 2500 fade q 0.003 1.7 0.4 vol 0.6
later "$work/low.wav" 0.52 "$work/low0.wav"
parts+=("$work/low.wav")
mixdown "$work/m.wav" "${parts[@]}"
sox "$work/m.wav" "$work/mix.wav" reverb 30 50 40 fade q 0 2.22 0.25
finish "$work/mix.wav" "$1" -6
