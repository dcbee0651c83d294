#!/usr/bin/env bash
# Kills during play: the bot plays headless on one save; the process is killed with SIGKILL at random
# moments and started again on the same save, KILLS times (default 100). After every kill, also those
# that land inside start-up, scripts/check-save.py reads copies of the save files: both sound, the
# event log only appended to, and nothing the player had (level, gold, upgrades, fires out, people
# freed) gone back since the last check or behind what the ledger says the game had. Every restart
# also checks the game's own view at its first frame against the ledger the runs keep. At the end the
# bot must still win the level it is on. Each run starts an hour after the one before on the game's
# clock (--clock), so once the watering car is bought every start has gold earned away to collect, and
# kills land with it shown and just after it is collected.
# usage: scripts/kill-run.sh [KILLS]   (BIN=path to brigade, or BUILD=build dir; KEEP=1 keeps the work
# dir, which is also kept when a check fails, with the copies each failed save check read)
set -uo pipefail
kills=${1:-100}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-${BUILD:-$here/build}/brigade}
[[ -x $bin ]] || { echo "kill-run: $bin is not built" >&2; exit 1; }
command -v python3 >/dev/null || { echo "kill-run: python3 is needed for the save check (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
keep=${KEEP:-}
trap '[[ -n $keep ]] || rm -rf "$work"' EXIT
save=$work/save
ledger=$work/ledger.txt
state=$work/save-check.json
RANDOM=${SEED:-4242}
ok=0
failed=0
early=0
files_ok=0
files_failed=0
last_check=

# The save as a kill (or the last run) left it: check_files NAME WHAT; a failure is printed after WHAT.
check_files() {
  last_check=$(python3 "$here/scripts/check-save.py" "$save" "$state" --ledger "$ledger" --keep "$work/failed.$1")
  if [[ $? -eq 0 ]]; then
    files_ok=$((files_ok + 1))
  else
    files_failed=$((files_failed + 1))
    keep=1
    echo "$2: ${last_check:-the save check did not run}"
  fi
}

# The game's clock for run N: N hours after the first one.
clock() { date -u -d "2027-01-02 09:00 UTC + $1 hours" +"%-m/%-d/%Y %-I:%M:%S %p"; }

for ((i = 1; i <= kills; ++i)); do
  "$bin" --headless --seed "$i" --clock "$(clock "$i")" --data-dir "$save" --autoplay --ledger "$ledger" --frames 10000000 \
    >"$work/out.$i" 2>"$work/err.$i" &
  pid=$!
  # One kill in four inside start-up (opening the save and the first frame take 30 to 150 ms), the
  # others up to a level or two in (the headless game runs a few hundred times faster than real time).
  if ((RANDOM % 4 == 0)); then ms=$((RANDOM % 150)); else ms=$((RANDOM % 550 + 150)); fi
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if grep -q '^restart check ok' "$work/out.$i"; then
    ok=$((ok + 1))
  elif grep -q '^restart check FAILED' "$work/out.$i"; then
    failed=$((failed + 1))
    keep=1
    echo "kill $i: $(grep '^restart check FAILED' "$work/out.$i")"
  else
    early=$((early + 1))  # killed inside start-up, before its first frame ended
  fi
  check_files "$i" "kill $i"
done
# The last restart: its check, then the level it finds must be won, and the save it leaves is checked too.
"$bin" --headless --seed 999 --clock "$(clock $((kills + 1)))" --data-dir "$save" --autoplay --ledger "$ledger" --levels 1 --frames 36000 \
  >"$work/out.final" 2>"$work/err.final"
final=$?
if grep -q '^restart check ok' "$work/out.final"; then ok=$((ok + 1)); else failed=$((failed + 1)); keep=1; grep '^restart check' "$work/out.final"; fi
check_files final "after the last run"
first=$(head -n 1 "$ledger")
last=$(grep '^restart check ok' "$work/out.final" | sed 's/^restart check ok: //')
won=$(grep '^won level' "$work/out.final" || true)
errors=$(cat "$work"/err.* | grep -c '^\[error\]' || true)
echo "kills: $kills, restart checks passed: $ok, failed: $failed, killed before the first frame ended: $early"
echo "save checks (after every kill and the last run): passed: $files_ok, failed: $files_failed"
echo "first state: $first"
echo "state at the last restart: $last"
echo "after the last restart: ${won:-no level won} (exit $final)"
echo "the save at the end: ${last_check#save check }"
echo "error lines: $errors"
cat "$work"/err.* | grep '^\[error\]' | sort | uniq -c | sort -rn | head -5
echo "took ${SECONDS} s"
[[ -z $keep ]] || echo "work dir kept: $work"
[[ $failed -eq 0 && $files_failed -eq 0 && $final -eq 0 && -n $won ]]
