#!/usr/bin/env bash
# Generates the game's sound effects, loops and music into assets/Sound/ with sox (or into the folder
# given as the one argument). The results are committed, so a build never needs sox; run this again
# only to change a sound. Every run writes the same bytes, so scripts/check-generated.sh can tell a
# stale sound.
#
# The mix: every effect is brought to one loudness (kEffectRms, the RMS level sox's `stats` reports)
# with its peak kept under kPeak, so none clips; the music sits kMusicUnder dB under the effects.
# The loops (spray, crackle, hum) are cross-faded onto their own start, so their end runs on into
# their start with no click and their level holds steady (no pulse).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds: sox is not installed (apt-get install sox libsox-fmt-all)"; exit 1; }

# Repeatable: the noise, the dither and whatever else sox draws at random come from a fixed seed.
sox() { command sox -R "$@"; }

out=${1:-assets/Sound}
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=22050
fmt=(-r "$rate" -c 1 -b 16)
kEffectRms=-15   # dBFS
kPeak=-1         # dBFS
kMusicUnder=8    # dB

# level FILE OUT TARGET_RMS: OUT is FILE at TARGET_RMS dB RMS, or quieter where its peak would pass kPeak.
level() {
  local file=$1 result=$2 target=$3 gain
  gain="$(sox "$file" -n stats 2>&1 | awk -v t="$target" -v p="$kPeak" '
    /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4}
    END {g = t - rms; if (pk + g > p) g = p - pk; printf "%.2f", g}')"
  sox "$file" "${fmt[@]}" "$result" gain "$gain"
}
# effect NAME FILE: the finished effect NAME.wav at the effects' loudness.
effect() { level "$2" "$out/$1.wav" "$kEffectRms"; }

# seamless FILE SECONDS OVERLAP OUT: a loop of SECONDS from FILE (which runs on OVERLAP seconds past
# them): the part past the end fades out over the start while the start fades in, so the last sample
# leads on into the first as it did into the sample after it.
seamless() {
  local file=$1 seconds=$2 overlap=$3 result=$4
  # At half level, so the two halves of the join cannot add up past full scale.
  sox "$file" "$tmp/sl-head.wav" trim 0 "$overlap" fade q "$overlap" vol 0.5
  sox "$file" "$tmp/sl-tail.wav" trim "$seconds" "$overlap" fade q 0 "$overlap" "$overlap" vol 0.5
  sox -m -v 1 "$tmp/sl-head.wav" -v 1 "$tmp/sl-tail.wav" "$tmp/sl-join.wav"
  sox "$file" "$tmp/sl-body.wav" trim "$overlap" "=$seconds" vol 0.5
  sox "$tmp/sl-join.wav" "$tmp/sl-body.wav" "$result"
}

# tone FILE SECONDS FREQ... : a soft plucked chord, mixed down to one channel.
tone() {
  local file=$1 seconds=$2
  shift 2
  local voices=()
  for f in "$@"; do voices+=(pluck "$f"); done
  sox -n "${fmt[@]}" "$file" synth "$seconds" "${voices[@]}" remix - fade q 0.005 "$seconds" 0.05 norm -3
}

# --- loops -------------------------------------------------------------------------------------

# Water spray: a steady hiss of band-limited noise with a little low rush under it.
sox -n "${fmt[@]}" "$tmp/spray-hi.wav" synth 2.3 pinknoise band 2600 1800
sox -n "${fmt[@]}" "$tmp/spray-lo.wav" synth 2.3 brownnoise lowpass 500
sox -m -v 0.5 "$tmp/spray-hi.wav" -v 0.25 "$tmp/spray-lo.wav" "$tmp/spray.wav"
seamless "$tmp/spray.wav" 2.0 0.3 "$tmp/spray-loop.wav"
effect water_spray "$tmp/spray-loop.wav"

# Fire crackle: a low roar with dry pops scattered through it (their places fixed, so every run and
# every pass of the loop crackles the same way).
sox -n "${fmt[@]}" "$tmp/roar.wav" synth 3.3 brownnoise lowpass 350 tremolo 0.5 20
pops=()
i=0
for gap in 0.07 0.13 0.05 0.19 0.09 0.11 0.04 0.16 0.08 0.12 0.06 0.21 0.10 0.05 0.14 0.09 0.07 0.18 0.06 0.11 \
           0.13 0.05 0.15 0.08 0.10 0.17 0.06 0.12 0.09 0.07; do
  len=$((i % 3 == 0 ? 12 : 7))
  sox -n "${fmt[@]}" "$tmp/pop$i.wav" synth "0.0$len" whitenoise vol 0.4 highpass $((1500 + (i % 5) * 400)) fade q 0.001 "0.0$len" "0.0$((len - 1))" vol "0.$((5 + i % 4))" pad 0 "$gap"
  pops+=("$tmp/pop$i.wav")
  i=$((i + 1))
done
sox "${pops[@]}" "$tmp/pops.wav" pad 0 1
sox -m -v 0.5 "$tmp/roar.wav" -v 0.3 "$tmp/pops.wav" "$tmp/crackle.wav" trim 0 3.3
seamless "$tmp/crackle.wav" 3.0 0.3 "$tmp/crackle-loop.wav"
effect fire_crackle "$tmp/crackle-loop.wav"

# Elevator hum: a motor's drone (whole cycles of 55 Hz in the loop) over a soft whirr.
sox -n "${fmt[@]}" "$tmp/motor.wav" synth 2.2 sine 55 sine 110 sine 165 sawtooth 220 remix 1v0.6 2v0.5 3v0.25 4v0.06 lowpass 900
sox -n "${fmt[@]}" "$tmp/whirr.wav" synth 2.2 pinknoise band 700 400
sox -m -v 0.5 "$tmp/motor.wav" -v 0.125 "$tmp/whirr.wav" "$tmp/hum.wav"
seamless "$tmp/hum.wav" 2.0 0.2 "$tmp/hum-loop.wav"
effect elevator_hum "$tmp/hum-loop.wav"

# --- one-shot effects -------------------------------------------------------------------------

# Coin: two bright notes, the second ringing out.
sox -n "${fmt[@]}" "$tmp/c1.wav" synth 0.07 sine 1976 fade q 0.002 0.07 0.01
sox -n "${fmt[@]}" "$tmp/c2.wav" synth 0.30 sine 2637 fade q 0.002 0.30 0.26
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/coin.wav"
effect coin "$tmp/coin.wav"

# Pay: a quick run of coins as a delivery's gold is paid out.
sox -n "${fmt[@]}" "$tmp/p1.wav" synth 0.06 sine 2349 fade q 0.002 0.06 0.02
sox -n "${fmt[@]}" "$tmp/p2.wav" synth 0.06 sine 2637 fade q 0.002 0.06 0.02
sox -n "${fmt[@]}" "$tmp/p3.wav" synth 0.40 sine 3136 sine 2093 remix - fade q 0.002 0.40 0.34
sox "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p1.wav" "$tmp/p3.wav" "$tmp/pay.wav"
effect pay "$tmp/pay.wav"

# Door kick: a low thump with a splintering crack on top.
sox -n "${fmt[@]}" "$tmp/k1.wav" synth 0.35 sine 90-40 fade q 0.002 0.35 0.3
sox -n "${fmt[@]}" "$tmp/k2.wav" synth 0.35 brownnoise lowpass 1800 fade q 0.001 0.35 0.32
sox -m -v 0.5 "$tmp/k1.wav" -v 0.2 "$tmp/k2.wav" "$tmp/kick.wav"
effect door_kick "$tmp/kick.wav"

# Door burst: the last kick; a heavier thump, the wood giving way and pieces falling after.
sox -n "${fmt[@]}" "$tmp/b1.wav" synth 0.6 sine 70-30 fade q 0.002 0.6 0.5
sox -n "${fmt[@]}" "$tmp/b2.wav" synth 0.6 whitenoise lowpass 3000 highpass 300 fade q 0.001 0.6 0.55
sox -n "${fmt[@]}" "$tmp/b3.wav" synth 0.5 brownnoise band 900 600 tremolo 14 80 fade q 0.05 0.5 0.35 pad 0.25
sox -m -v 0.5 "$tmp/b1.wav" -v 0.35 "$tmp/b2.wav" -v 0.3 "$tmp/b3.wav" "$tmp/burst.wav"
effect door_burst "$tmp/burst.wav"

# Upgrade: a quick rising arpeggio.
parts=()
for f in 523.25 659.25 783.99 1046.5; do
  tone "$tmp/u$f.wav" 0.09 "$f"
  parts+=("$tmp/u$f.wav")
done
tone "$tmp/uend.wav" 0.35 1046.5 1318.5
sox "${parts[@]}" "$tmp/uend.wav" "$tmp/upgrade.wav"
effect upgrade "$tmp/upgrade.wav"

# Refused: two low, dull notes falling, for a purchase the gold does not cover.
sox -n "${fmt[@]}" "$tmp/r1.wav" synth 0.12 square 233 lowpass 900 fade q 0.005 0.12 0.03
sox -n "${fmt[@]}" "$tmp/r2.wav" synth 0.22 square 185 lowpass 900 fade q 0.005 0.22 0.12
sox "$tmp/r1.wav" "$tmp/r2.wav" "$tmp/refused.wav"
effect refused "$tmp/refused.wav"

# Delivery: a warm two-note chime as a person reaches the ambulance.
tone "$tmp/d1.wav" 0.12 659.25 987.77
tone "$tmp/d2.wav" 0.45 880.00 1318.5
sox "$tmp/d1.wav" "$tmp/d2.wav" "$tmp/delivery.wav"
effect delivery "$tmp/delivery.wav"

# Join: a small rising blip as a person falls in behind the firefighter.
sox -n "${fmt[@]}" "$tmp/join.wav" synth 0.16 sine 600-1100 fade q 0.005 0.16 0.08
effect join_line "$tmp/join.wav"

# Hint: a soft two-note sparkle as a hint comes up.
sox -n "${fmt[@]}" "$tmp/h1.wav" synth 0.10 sine 1568 sine 3136 remix 1v0.8 2v0.2 fade q 0.003 0.10 0.04
sox -n "${fmt[@]}" "$tmp/h2.wav" synth 0.35 sine 2093 sine 4186 remix 1v0.8 2v0.2 fade q 0.003 0.35 0.3
sox "$tmp/h1.wav" "$tmp/h2.wav" "$tmp/hint.wav"
effect hint "$tmp/hint.wav"

# Button tap: a short, soft click.
sox -n "${fmt[@]}" "$tmp/tap.wav" synth 0.05 sine 1400-700 fade q 0.001 0.05 0.04
effect tap "$tmp/tap.wav"

# Footstep: a dull, short scuff of a boot.
sox -n "${fmt[@]}" "$tmp/f1.wav" synth 0.11 brownnoise lowpass 700 fade q 0.004 0.11 0.09
sox -n "${fmt[@]}" "$tmp/f2.wav" synth 0.11 sine 110-60 fade q 0.002 0.11 0.09
sox -m -v 0.5 "$tmp/f1.wav" -v 0.25 "$tmp/f2.wav" "$tmp/step.wav"
effect footstep "$tmp/step.wav"

# Refill: water gushing into the tank, bubbling as it fills.
sox -n "${fmt[@]}" "$tmp/w1.wav" synth 0.9 pinknoise band 1200 600 fade q 0.05 0.9 0.35
sox -n "${fmt[@]}" "$tmp/w2.wav" synth 0.9 sine 300-700 tremolo 16 90 fade q 0.05 0.9 0.4
sox -m -v 0.5 "$tmp/w1.wav" -v 0.175 "$tmp/w2.wav" "$tmp/refill.wav"
effect refill "$tmp/refill.wav"

# Elevator stop: a clunk of the brake and a short settle of the car.
sox -n "${fmt[@]}" "$tmp/e1.wav" synth 0.3 sine 120-50 fade q 0.002 0.3 0.25
sox -n "${fmt[@]}" "$tmp/e2.wav" synth 0.3 brownnoise band 400 200 fade q 0.002 0.3 0.28
sox -m -v 0.5 "$tmp/e1.wav" -v 0.25 "$tmp/e2.wav" "$tmp/estop.wav"
effect elevator_stop "$tmp/estop.wav"

# Cheer: a crowd-like swell of filtered noise under the win sting.
sox -n "${fmt[@]}" "$tmp/ch1.wav" synth 1.6 pinknoise band 1200 900 tremolo 6 40 fade q 0.25 1.6 0.9
sox -n "${fmt[@]}" "$tmp/ch2.wav" synth 1.6 brownnoise band 500 300 tremolo 4 30 fade q 0.3 1.6 0.9
sox -m -v 0.5 "$tmp/ch1.wav" -v 0.3 "$tmp/ch2.wav" "$tmp/cheer.wav"
effect cheer "$tmp/cheer.wav"

# Gold while away: a shower of coins for the gold the watering car earned while the game was shut.
sox -n "${fmt[@]}" "$tmp/g1.wav" synth 0.05 sine 2637 fade q 0.002 0.05 0.02
sox -n "${fmt[@]}" "$tmp/g2.wav" synth 0.05 sine 3136 fade q 0.002 0.05 0.02
sox -n "${fmt[@]}" "$tmp/g3.wav" synth 0.5 sine 3520 sine 2637 sine 2093 remix - fade q 0.002 0.5 0.45
sox "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g1.wav" "$tmp/g3.wav" "$tmp/gold.wav"
effect away_gold "$tmp/gold.wav"

# --- music ---------------------------------------------------------------------------------------
# Notes are semitones from A4 (sox's %n). 120 beats a minute: an eighth is 0.25 s, a bar 2 s.
eighth=0.25

# note KIND SEMITONES EIGHTHS: the file of one note (made once, then reused).
note() {
  local kind=$1 pitch=$2 n=$3 file="$tmp/n-$1-$2-$3.wav" len
  len="$(awk -v n="$n" -v e="$eighth" 'BEGIN {printf "%.3f", n * e}')"
  if [ ! -f "$file" ]; then
    case "$kind" in
      lead) if [ "$pitch" = r ]; then sox -n "${fmt[@]}" "$file" trim 0 "$len"
            else sox -n "${fmt[@]}" "$file" synth "$len" pluck "%$pitch" triangle "%$pitch" remix 1v0.7 2v0.18 fade q 0.006 "$len" 0.08; fi ;;
      bass) sox -n "${fmt[@]}" "$file" synth "$len" pluck "%$pitch" sine "%$pitch" remix 1v0.6 2v0.4 lowpass 800 fade q 0.005 "$len" 0.06 ;;
    esac
  fi
  echo "$file"
}
# Chords by name: the pad's three notes and the bass's root and fifth.
declare -A pad=([C]="-9 -5 -2" [Am]="-12 -9 -5" [F]="-16 -12 -9" [G]="-14 -10 -7" [Em]="-17 -14 -10"
                [Dm]="-16 -12 -7" [E]="-17 -13 -10")
declare -A root=([C]=-21 [Am]=-24 [F]=-28 [G]=-26 [Em]=-29 [Dm]=-31 [E]=-29)
declare -A fifth=([C]=-14 [Am]=-17 [F]=-21 [G]=-19 [Em]=-22 [Dm]=-24 [E]=-22)
# padbar CHORD: a bar of the chord held, swelling in and easing off before the next.
padbar() {
  local file="$tmp/pad-$1.wav" voices=()
  if [ ! -f "$file" ]; then
    for p in ${pad[$1]}; do voices+=(triangle "%$p"); done
    sox -n "${fmt[@]}" "$file" synth 2 "${voices[@]}" remix - lowpass 1400 fade q 0.15 2 0.3
  fi
  echo "$file"
}
# Drum slots of an eighth each: k kick, s snare, h hat, - nothing; several letters sound together.
sox -n "${fmt[@]}" "$tmp/dk.wav" synth 0.25 sine 130-45 fade q 0.002 0.25 0.2
sox -n "${fmt[@]}" "$tmp/ds.wav" synth 0.25 whitenoise band 1800 1400 fade q 0.001 0.25 0.21
sox -n "${fmt[@]}" "$tmp/dh.wav" synth 0.05 whitenoise highpass 7000 fade q 0.001 0.05 0.045 pad 0 0.2
sox -n "${fmt[@]}" "$tmp/d-.wav" trim 0 0.25
for d in k s h -; do sox "$tmp/d$d.wav" "$tmp/d$d$d.wav" vol 0.5; done
slot() {
  local file="$tmp/slot-$1.wav" parts=() c
  if [ ! -f "$file" ]; then
    for ((c = 0; c < ${#1}; c++)); do parts+=(-v 0.5 "$tmp/d${1:c:1}.wav"); done
    if [ ${#1} -eq 1 ]; then cp "$tmp/d$1$1.wav" "$file"; else sox -m "${parts[@]}" "$file"; fi
  fi
  echo "$file"
}
declare -A beat=([intro]="kh h h h h h h h" [main]="kh h sh h kh kh sh h" [bridge]="kh h h h sh h h h"
                 [fill]="kh h sh h sh sh sh sh" [quiet]="h - h - h - h -")

lead=() bass=() pads=() drums=()
# bars DRUMS CHORDS MELODY: one bar per chord; the melody's bars are "|"-separated lists of
# SEMITONES:EIGHTHS ("r" a rest), eight eighths a bar.
bars() {
  local groove=$1 chords=($2) melody=$3 i=0 bar tok
  IFS='|' read -ra melodyBars <<<"$melody"
  for chord in "${chords[@]}"; do
    pads+=("$(padbar "$chord")")
    bass+=("$(note bass "${root[$chord]}" 2)" "$(note bass "${root[$chord]}" 2)" "$(note bass "${fifth[$chord]}" 2)" "$(note bass "${root[$chord]}" 2)")
    for s in ${beat[$groove]}; do drums+=("$(slot "$s")"); done
    bar=${melodyBars[$i]:-"r:8"}
    for tok in $bar; do lead+=("$(note lead "${tok%%:*}" "${tok##*:}")"); done
    i=$((i + 1))
  done
}

# Intro: the chords alone over a hat, the drums coming in on its last bar.
bars intro "C Am F G" "r:8|r:8|r:8|r:6 -2:2"
themeA="7:2 10:2 15:3 12:1|10:2 5:2 2:2 5:2|3:2 7:2 12:3 10:1|8:2 12:2 10:2 8:2|7:2 10:2 15:3 12:1|14:2 10:2 5:3 7:1|8:2 7:2 5:2 3:2|5:4 r:2 -2:2"
themeB="12:1 10:1 12:1 15:1 12:2 7:2|8:1 7:1 8:1 12:1 8:2 3:2|7:1 5:1 7:1 10:1 15:3 r:1|14:2 12:2 10:4|12:1 10:1 12:1 15:1 17:2 15:2|15:1 12:1 8:2 12:2 15:2|17:2 15:2 12:2 8:2|14:3 12:1 10:4"
bridge="8:6 7:2|5:6 2:2|2:4 7:4|3:6 0:2|8:4 12:4|10:4 14:4|8:4 5:4|11:4 7:4"
bars main "C G Am F C G F G" "$themeA"
bars main "Am F C G Am F Dm G" "$themeB"
bars bridge "F G Em Am F G Dm E" "$bridge"
bars main "C G Am F C G F G" "$themeA"
bars main "Am F C G Am F Dm G" "$themeB"
# Turnaround: back toward the intro's C, so the loop's end leads into its start.
bars fill "F G F G" "8:2 12:2 15:4|14:2 10:2 5:4|8:2 12:2 15:4|14:2 17:2 10:2 r:2"

sox "${lead[@]}" "$tmp/m-lead.wav"
sox "${bass[@]}" "$tmp/m-bass.wav"
sox "${pads[@]}" "$tmp/m-pad.wav"
sox "${drums[@]}" "$tmp/m-drums.wav"
sox -m -v 0.45 "$tmp/m-lead.wav" -v 0.35 "$tmp/m-bass.wav" -v 0.175 "$tmp/m-pad.wav" -v 0.25 "$tmp/m-drums.wav" "$tmp/music.wav"
level "$tmp/music.wav" "$tmp/music-level.wav" $((kEffectRms - kMusicUnder))
sox "$tmp/music-level.wav" -C 1 "$out/bg_music.ogg"

# Win sting: a short fanfare ending on a held major chord; the music ducks under it.
parts=()
for f in 783.99 783.99 1046.5 1318.5; do
  n=${#parts[@]}
  tone "$tmp/w$n.wav" 0.14 "$f"
  parts+=("$tmp/w$n.wav")
done
tone "$tmp/wend.wav" 0.9 1046.5 1318.5 1567.98 523.25
sox "${parts[@]}" "$tmp/wend.wav" "$tmp/win.wav"
effect win "$tmp/win.wav"

ls -l "$out"
