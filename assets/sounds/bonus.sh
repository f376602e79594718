#!/usr/bin/env bash
# A bonus word: a quick sparkle of three high chimes (D6, F6, A6) over a soft shimmer.
. "$(dirname "$0")/lib.sh"
notes=(1174.66 1396.91 1760)
parts=()
for i in 0 1 2; do
  bell "$work/n$i.wav" 0.55 "${notes[$i]}" 0.14 0.8
  later "$work/d$i.wav" "$(awk -v i=$i 'BEGIN { print i * 0.07 }')" "$work/n$i.wav"
  parts+=("$work/d$i.wav")
done
tone "$work/s0.wav" 0.6 3520 0.12 sine 0.15
later "$work/s.wav" 0.1 "$work/s0.wav"
mixdown "$work/mix.wav" "${parts[@]}" "$work/s.wav"
finish "$work/mix.wav" "$1" -6
