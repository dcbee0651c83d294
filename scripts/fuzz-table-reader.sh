#!/usr/bin/env bash
# Builds the table-reader fuzzer with clang and runs it from the committed tables as seeds.
# Usage: scripts/fuzz-table-reader.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
cmake -S . -B "$build" -DBRIGADE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_table_reader
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp assets/refdata/*.txt "$corpus"/
"$build"/fuzz_table_reader -max_total_time="$seconds" "$corpus"
