#!/usr/bin/env bash
# Builds the game with AddressSanitizer+UBSan and starts the real executable twice, once headless and
# once drawing an offscreen screenshot, on the showcase scene (every kind of drawable), then the game
# itself into play, headless and drawn; then the whole test suite once in one process, in a shuffled
# order, so no test leans on a process of its own (BRIGADE_TEST_SEED repeats an order). Any sanitizer
# report fails the run. Usage: scripts/sanitize-smoke.sh   (BRIGADE_SMOKE_BUILD picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRIGADE_SMOKE_BUILD:-build-smoke-asan}"

cmake -S . -B "$build" -DBRIGADE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target brigade brigade_tests >"$build/smoke-build.log" 2>&1; then
  grep -E "error|Error" "$build/smoke-build.log" | head -n 40
  exit 1
fi

# Mesa's software driver is unloaded when the video subsystem stops, before the leak check at exit,
# and the memory it keeps for itself then looks leaked. A suppression cannot name it (frames of an
# unloaded library have no module left to match), so the driver is kept loaded for the run instead:
# exactly its own memory stays reachable, and every other allocation is checked as usual.
driver="$(find /usr/lib /usr/lib64 -name swrast_dri.so -print -quit 2>/dev/null || true)"
if [ -z "$driver" ]; then
  echo "sanitize-smoke: Mesa's swrast_dri.so is missing (scripts/install-deps.sh installs libgl1-mesa-dri)"
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
run() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@" >"$work/$name.log" 2>&1 || grep -qE "Sanitizer|runtime error:" "$work/$name.log"; then
    status=1
    grep -nE -A30 "ERROR: |runtime error:" "$work/$name.log" | head -n 80 || tail -n 40 "$work/$name.log"
  else
    tail -n 1 "$work/$name.log"
  fi
}

run headless "$build/brigade" --headless --frames 30 --scene Scenes/Showcase --data-dir "$work/save-headless"
# ASan would otherwise refuse to start with a library preloaded ahead of its own runtime.
run screenshot env LD_PRELOAD="$driver" ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" LP_NUM_THREADS=2 \
  "$build/brigade" --screenshot "$work/showcase.png" --frames 30 --size 540x960 --scene Scenes/Showcase \
  --data-dir "$work/save-screenshot"
run game-headless "$build/brigade" --headless --frames 120 --data-dir "$work/save-game"
run game-screenshot env LD_PRELOAD="$driver" ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" LP_NUM_THREADS=2 \
  "$build/brigade" --screenshot "$work/game.png" --frames 30 --size 540x960 --data-dir "$work/save-game"
# Every test ends with the scene gone and the managers started over (tests/helpers/FreshManagers.cpp):
# one process running them all in a new order each time shows none depends on the one before.
seed="${BRIGADE_TEST_SEED:-$((RANDOM % 99999 + 1))}"
echo "== tests-one-process (shuffled, --gtest_random_seed=$seed)"
# No driver preloaded here: the tests start the executable, which would inherit it ahead of ASan's runtime.
if ! LP_NUM_THREADS=2 "$build/brigade_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$work/tests.log" 2>&1 ||
  grep -qE "ERROR: [A-Za-z]*Sanitizer|runtime error:" "$work/tests.log"; then
  status=1
  grep -nE -A30 "ERROR: |runtime error:|\[  FAILED  \]" "$work/tests.log" | head -n 80 || tail -n 40 "$work/tests.log"
else
  grep -m1 "PASSED" "$work/tests.log"
fi
if [ "$status" -eq 0 ] && [ ! -s "$work/showcase.png" ]; then
  echo "sanitize-smoke: the screenshot run wrote no picture"
  status=1
fi
exit $status
