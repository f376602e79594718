# Helpers shared by the sound scripts; sourced, never run on its own.
# Every script takes the path of the WAV file to write as its only argument.
# Intermediate files are 32-bit float and every mix is scaled down, so nothing clips on
# the way; only the final step goes to 16 bits, normalised to a peak well under full scale.
set -euo pipefail

RATE=44100
# Repeatable mode: the same script always makes the same file (pluck and dither use noise).
sox() { command sox -R "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

raw() { sox -n -r "$RATE" -c 1 -e floating-point -b 32 "$@"; }

# tone <out> <seconds> <Hz> <decay seconds, 0 for none> [wave] [level]
# A voice with a 3 ms attack and an exponential decay (sox's "l" fade falls
# by about 1/e per twelfth of its length).
tone() {
  local out=$1 dur=$2 freq=$3 tau=$4 wave=${5:-sine} level=${6:-1}
  if [ "$tau" = 0 ]; then
    raw "$out" synth "$dur" "$wave" "$freq" fade q 0.003 "$dur" 0.02 vol "$level"
  else
    local len
    len=$(awk -v t="$tau" -v d="$dur" 'BEGIN { l = 12 * t; if (l < d) l = d; print l }')
    raw "$out" synth "$len" "$wave" "$freq" fade l 0 "$len" "$len" trim 0 "$dur" fade q 0.003 "$dur" 0.02 vol "$level"
  fi
}

# bell <out> <seconds> <Hz> <decay seconds> [level]: a soft struck tone, harmonic partials
# that die away faster the higher they are
bell() {
  local out=$1 dur=$2 freq=$3 tau=$4 level=${5:-1}
  local f2 f3 t2 t3
  f2=$(awk -v f="$freq" 'BEGIN { print f * 2 }')
  f3=$(awk -v f="$freq" 'BEGIN { print f * 3 }')
  t2=$(awk -v t="$tau" 'BEGIN { print t * 0.55 }')
  t3=$(awk -v t="$tau" 'BEGIN { print t * 0.3 }')
  tone "$work/p1.wav" "$dur" "$freq" "$tau"
  tone "$work/p2.wav" "$dur" "$f2" "$t2" sine 0.35
  tone "$work/p3.wav" "$dur" "$f3" "$t3" sine 0.12
  sox -m "$work/p1.wav" "$work/p2.wav" "$work/p3.wav" "$out" vol "$level"
}

# later <out> <seconds> <in>: the input, starting that many seconds late
later() { sox "$3" "$1" pad "$2"; }

# mixdown <out> <in>...: the inputs mixed, each scaled by 1/n so that the sum stays in
# range, the shorter ones padded with silence; finish brings the level back up
mixdown() {
  local out=$1; shift
  if [ $# -eq 1 ]; then cp "$1" "$out"; else sox -m "$@" "$out"; fi
}

# finish <in> <out> <peak dBFS> [channels]: 16-bit, 44.1 kHz, normalised to that peak
finish() { sox "$1" -r "$RATE" -b 16 -e signed-integer -c "${4:-1}" "$2" gain -n "$3"; }
