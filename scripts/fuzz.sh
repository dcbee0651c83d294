#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BRIGADE_FUZZ_BUILD:-build-fuzz}"
targets=(fuzz_template_loader fuzz_table_reader fuzz_touch_script fuzz_save_loader fuzz_command_line)

cmake -S . -B "$build" -DBRIGADE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1; then
  grep -E "error|Error" "$build/fuzz-build.log" | head -n 40
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Seeds: every committed template, scene and material for the template loader; the tables for the reader;
# recorded touches for the replay reader; command lines of the README (arguments split by NUL bytes).
# The save loader decodes any bytes into keys and values and starts from nothing.
for t in "${targets[@]}"; do mkdir -p "$work/$t"; done
find assets -name '*.json' -print0 | while IFS= read -r -d '' f; do
  cp "$f" "$work/fuzz_template_loader/$(echo "$f" | tr '/' '_')"
done
cp assets/refdata/*.txt "$work/fuzz_table_reader/"
printf '%s\n' '{"frame":0,"kind":"down","x":540,"y":1200,"finger":0}' '{"frame":3,"kind":"drag","x":612.5,"y":1180.25,"finger":0}' \
  '{"frame":9,"kind":"up","x":612.5,"y":1180.25,"finger":1}' >"$work/fuzz_touch_script/walk.jsonl"
n=0
for line in "--headless --frames 600 --data-dir /tmp/brigade-save" "--screenshot shot.png --frames 50 --preview fire-engine" \
  "--headless --seed 1 --autoplay --levels 3 --ledger l.txt --record play.jsonl" "--size 1080x2400 --insets 0,48,0,110" \
  "--level 4 --replay play.jsonl --scene Scenes/Showcase --stats"; do
  printf '%s' "$line" | tr ' ' '\0' >"$work/fuzz_command_line/line$((n += 1))"
done

status=0
for t in "${targets[@]}"; do
  echo "== $t for ${seconds}s"
  # Crashes, leaks and sanitizer reports end the run with a non-zero status and leave the input in $build.
  if ! "$build/$t" -max_total_time="$seconds" -artifact_prefix="$build/$t-" -print_final_stats=1 \
    "$work/$t" 2>"$work/$t.log"; then
    status=1
    tail -n 60 "$work/$t.log"
  else
    grep -E "^(stat::number_of_executed_units|Done)" "$work/$t.log" || tail -n 3 "$work/$t.log"
  fi
done
exit $status
