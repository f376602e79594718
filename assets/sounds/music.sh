#!/usr/bin/env bash
# Background music: 96 s that loop without a seam. A santur-like plucked line in a
# Shur-like mode on D (D, E half-flat, F, G, A, B-flat, C) over slow open-fifth pads.
# The pads never hold a third, so the half-flat E never rubs against them.
# Whatever rings past the end (pad swells, plucks, reverb) is folded back onto the start.
. "$(dirname "$0")/lib.sh"

step=0.375        # one eighth at 80 beats a minute; a bar is 8 steps, 3 s
length=96         # 32 bars
declare -A hz=(
  [A3]=220.00 [Bb3]=233.08 [C4]=261.63 [D4]=293.66 [Ek4]=320.24 [F4]=349.23 [G4]=392.00
  [A4]=440.00 [Bb4]=466.16 [C5]=523.25 [D5]=587.33 [Ek5]=640.49
)

# One bar per line, "." a rest. Two bars to each pad chord below.
tune=(
  ". D4 F4 A4 D5 A4 F4 Ek4"      "D4 . A3 D4 F4 . Ek4 D4"
  ". F4 G4 A4 Bb4 A4 G4 F4"      "Ek4 F4 Ek4 D4 . . A3 ."
  ". Bb3 D4 F4 Bb4 F4 D4 Bb3"    "Bb3 . F4 D4 Bb4 . F4 ."
  ". C4 G4 C5 G4 Ek4 C4 ."       "C4 . G4 . Ek4 D4 C4 ."
  ". A4 C5 D5 Ek5 D5 C5 A4"      "G4 A4 Bb4 A4 G4 F4 Ek4 D4"
  ". C4 F4 A4 C5 A4 F4 C4"       ". A4 G4 F4 Ek4 F4 . ."
  ". C4 G4 C5 G4 Ek4 C4 ."       "Ek4 F4 Ek4 D4 . . A3 ."
  "D4 . . Ek4 F4 Ek4 D4 ."       ". D5 . A4 . F4 . D4"
  ". D4 A4 D5 . A4 F4 ."         "D4 . A3 D4 F4 . Ek4 D4"
  ". G4 Bb4 D5 Bb4 G4 D4 ."      "G4 A4 Bb4 A4 G4 F4 Ek4 D4"
  ". Bb3 D4 F4 Bb4 F4 D4 Bb3"    ". F4 Bb4 D5 C5 Bb4 A4 ."
  ". C4 G4 C5 G4 Ek4 C4 ."       ". C5 A4 G4 F4 Ek4 . ."
  ". A4 C5 D5 Ek5 D5 C5 A4"      "D4 . . Ek4 F4 Ek4 D4 ."
  "Bb3 . F4 D4 Bb4 . F4 ."       ". D4 F4 . Ek4 D4 . ."
  ". C4 G4 . C5 . G4 ."          "Ek4 F4 Ek4 D4 . . A3 ."
  ". D5 . A4 . F4 . D4"          ". . F4 . Ek4 . D4 ."
)
# Pad chords, 6 s each: root, fifth, octave (Hz).
chords=(
  "146.83 220.00 293.66" "146.83 220.00 293.66" "116.54 174.61 233.08" "130.81 196.00 261.63"
  "146.83 220.00 293.66" "174.61 261.63 349.23" "130.81 196.00 261.63" "146.83 220.00 293.66"
  "146.83 220.00 293.66" "98.00 146.83 196.00"  "116.54 174.61 233.08" "130.81 196.00 261.63"
  "146.83 220.00 293.66" "116.54 174.61 233.08" "130.81 196.00 261.63" "146.83 220.00 293.66"
)

# The plucked line: two voices take turns, so every note rings for two steps.
notes=()
for bar in "${tune[@]}"; do
  for n in $bar; do notes+=("$n"); done
done
[ ${#notes[@]} -eq 256 ] || { echo "music: the tune must have 256 steps, has ${#notes[@]}" >&2; exit 1; }
ring=$(awk -v s=$step 'BEGIN { print 2 * s }')
line_voice() {
  local voice=$1 chain=() i n
  [ "$voice" -eq 1 ] && chain+=(synth $step sine 0 vol 0 :)
  for ((i = voice; i < 256; i += 2)); do
    n=${notes[$i]}
    if [ "$n" = . ]; then
      chain+=(synth $ring sine 0 vol 0 :)
    else
      chain+=(synth $ring pluck "${hz[$n]}" fade q 0.005 $ring 0.3 :)
    fi
  done
  unset 'chain[${#chain[@]}-1]'
  raw "$work/line$voice.wav" "${chain[@]}"
}

# Pads: two voices of 12 s swells, the second 6 s behind the first, so one swell
# fades in while the other fades out. Left and right are detuned a little for width.
# They hold nothing above 1.2 kHz, so they are made at a quarter of the rate.
pad_voice() {
  local voice=$1 chain=() c a b o
  [ "$voice" -eq 1 ] && chain+=(synth 6 sine 0 sine 0 vol 0 :)
  for ((c = voice; c < 16; c += 2)); do
    read -r a b o <<<"${chords[$c]}"
    chain+=(synth 12 sine "$a" sine "$(awk -v f="$a" 'BEGIN { print f * 1.003 }')"
            synth 12 triangle mix "$b" triangle mix "$(awk -v f="$b" 'BEGIN { print f * 0.997 }')"
            synth 12 sine mix "$o" sine mix "$o"
            fade h 6 12 6 :)
  done
  unset 'chain[${#chain[@]}-1]'
  sox -n -r 11025 -c 2 -e floating-point -b 32 "$work/pad$voice.wav" "${chain[@]}"
}

# The four voices are independent: make them side by side.
jobs_=()
for voice in 0 1; do
  line_voice $voice & jobs_+=($!)
  pad_voice $voice & jobs_+=($!)
done
for j in "${jobs_[@]}"; do wait "$j"; done
sox -m "$work/line0.wav" "$work/line1.wav" "$work/line.wav" lowpass 2600
sox -m "$work/pad0.wav" "$work/pad1.wav" "$work/pads.wav" lowpass 1200 tremolo 0.1 20 rate $RATE

# Place the line a little left of centre, the pads around it; then a hall.
sox "$work/line.wav" -c 2 "$work/line2.wav" remix 1v0.8 1v0.6
sox -m -v 0.55 "$work/pads.wav" -v 1 "$work/line2.wav" "$work/dry.wav" gain -6 pad 0 4
sox "$work/dry.wav" "$work/wet.wav" reverb 60 50 90 100 10

# Fold everything past the loop point back onto the start.
sox "$work/wet.wav" "$work/head.wav" trim 0 $length
sox "$work/wet.wav" "$work/tail.wav" trim $length
sox -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 $length
finish "$work/loop.wav" "$1" -14 2
