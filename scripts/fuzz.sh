#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BRIGADE_FUZZ_BUILD:-build-fuzz}"
targets=(fuzz_template_loader fuzz_table_reader)

cmake -S . -B "$build" -DBRIGADE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1; then
  grep -E "error|Error" "$build/fuzz-build.log" | head -n 40
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Seeds: every committed template, scene and material for the template loader; the tables for the reader.
mkdir -p "$work/fuzz_template_loader" "$work/fuzz_table_reader"
find assets -name '*.json' -print0 | while IFS= read -r -d '' f; do
  cp "$f" "$work/fuzz_template_loader/$(echo "$f" | tr '/' '_')"
done
cp assets/refdata/*.txt "$work/fuzz_table_reader/"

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
