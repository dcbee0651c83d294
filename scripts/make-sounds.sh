#!/usr/bin/env bash
# Generates the game's short sound effects and music loop into assets/Sound/ with sox.
# The results are committed, so a build never needs sox; run this again only to change a sound.
# The same sox writes the same bytes on every run, so scripts/check-generated.sh can tell a stale sound.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds: sox is not installed (apt-get install sox libsox-fmt-all)"; exit 1; }

# Repeatable: the noise, the dither and whatever else sox draws at random come from a fixed seed.
sox() { command sox -R "$@"; }

out=assets/Sound
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)

# tone FILE SECONDS FREQ... : a soft plucked chord, mixed down to one channel.
tone() {
  local file=$1 seconds=$2
  shift 2
  local voices=()
  for f in "$@"; do voices+=(pluck "$f"); done
  sox -n "${fmt[@]}" "$file" synth "$seconds" "${voices[@]}" remix - fade q 0.005 "$seconds" 0.05 norm -3
}

# Water spray: a second of hissing, band-limited noise that swells and fades.
sox -n "${fmt[@]}" "$out/water_spray.wav" synth 1.0 pinknoise band 2600 1800 tremolo 9 15 fade q 0.08 1.0 0.3 norm -6

# Coin: two bright notes, the second ringing out.
sox -n "${fmt[@]}" "$tmp/c1.wav" synth 0.07 sine 1976 fade q 0.002 0.07 0.01 norm -4
sox -n "${fmt[@]}" "$tmp/c2.wav" synth 0.30 sine 2637 fade q 0.002 0.30 0.26 norm -4
sox "$tmp/c1.wav" "$tmp/c2.wav" "$out/coin.wav"

# Door kick: a low thump with a splintering crack on top.
sox -n "${fmt[@]}" "$tmp/k1.wav" synth 0.35 sine 90-40 fade q 0.002 0.35 0.3 norm -2
sox -n "${fmt[@]}" "$tmp/k2.wav" synth 0.35 brownnoise lowpass 1800 fade q 0.001 0.35 0.32 norm -8
sox -m "$tmp/k1.wav" "$tmp/k2.wav" "$out/door_kick.wav" norm -2

# Upgrade: a quick rising arpeggio.
parts=()
for f in 523.25 659.25 783.99 1046.5; do
  tone "$tmp/u$f.wav" 0.09 "$f"
  parts+=("$tmp/u$f.wav")
done
tone "$tmp/uend.wav" 0.35 1046.5 1318.5
sox "${parts[@]}" "$tmp/uend.wav" "$out/upgrade.wav" norm -3

# Win jingle: a short fanfare ending on a held major chord.
parts=()
for f in 783.99 783.99 1046.5 1318.5; do
  n=${#parts[@]}
  tone "$tmp/w$n.wav" 0.14 "$f"
  parts+=("$tmp/w$n.wav")
done
tone "$tmp/wend.wav" 0.8 1046.5 1318.5 1567.98
sox "${parts[@]}" "$tmp/wend.wav" "$out/win.wav" norm -3

# Delivery: a warm two-note chime as a person reaches the ambulance.
tone "$tmp/d1.wav" 0.12 659.25 987.77
tone "$tmp/d2.wav" 0.45 880.00 1318.5
sox "$tmp/d1.wav" "$tmp/d2.wav" "$out/delivery.wav" norm -4

# Button tap: a short, soft click.
sox -n "${fmt[@]}" "$out/tap.wav" synth 0.05 sine 1400-700 fade q 0.001 0.05 0.04 norm -8

# Cheer: a crowd-like swell of filtered noise under the win jingle.
sox -n "${fmt[@]}" "$tmp/ch1.wav" synth 1.6 pinknoise band 1200 900 tremolo 6 40 fade q 0.25 1.6 0.9 norm -10
sox -n "${fmt[@]}" "$tmp/ch2.wav" synth 1.6 brownnoise band 500 300 tremolo 4 30 fade q 0.3 1.6 0.9 norm -12
sox -m "$tmp/ch1.wav" "$tmp/ch2.wav" "$out/cheer.wav" norm -6

# Background music: four one-second bars (C, A minor, F, G) that loop seamlessly.
bars=()
i=0
for chord in "130.81 261.63 329.63 392.00" "110.00 261.63 329.63 440.00" "87.31 261.63 349.23 440.00" "98.00 246.94 293.66 392.00"; do
  # shellcheck disable=SC2086
  tone "$tmp/b$i.wav" 1.0 $chord
  bars+=("$tmp/b$i.wav")
  i=$((i + 1))
done
sox "${bars[@]}" -C 0 "$out/bg_music.ogg" vol 0.6

ls -l "$out"
