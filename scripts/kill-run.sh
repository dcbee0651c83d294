#!/usr/bin/env bash
# Kills during play: the bot plays headless on one save; the process is killed with SIGKILL at random
# moments and started again on the same save, KILLS times (default 100). Every restart checks the save
# against the ledger the runs keep (level, gold, upgrades, fires out, people freed); at the end the bot
# must still win the level it is on.
# usage: scripts/kill-run.sh [KILLS]   (BIN=path to brigade, or BUILD=build dir; KEEP=1 keeps the work dir)
set -uo pipefail
kills=${1:-100}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-${BUILD:-$here/build}/brigade}
[[ -x $bin ]] || { echo "kill-run: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
save=$work/save
ledger=$work/ledger.txt
RANDOM=${SEED:-4242}
ok=0
failed=0
early=0
for ((i = 1; i <= kills; ++i)); do
  "$bin" --headless --seed "$i" --data-dir "$save" --autoplay --ledger "$ledger" --frames 10000000 \
    >"$work/out.$i" 2>"$work/err.$i" &
  pid=$!
  # Anywhere from inside start-up (about 0.15 s) to a level or two in (the headless game runs a few
  # hundred times faster than real time).
  ms=$((RANDOM % 600 + 100))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if grep -q '^restart check ok' "$work/out.$i"; then
    ok=$((ok + 1))
  elif grep -q '^restart check FAILED' "$work/out.$i"; then
    failed=$((failed + 1))
    echo "kill $i: $(grep '^restart check FAILED' "$work/out.$i")"
  else
    early=$((early + 1))  # killed inside start-up, before its first frame ended
  fi
done
# The last restart: its check, then the level it finds must be won.
"$bin" --headless --seed 999 --data-dir "$save" --autoplay --ledger "$ledger" --levels 1 --frames 36000 \
  >"$work/out.final" 2>"$work/err.final"
final=$?
if grep -q '^restart check ok' "$work/out.final"; then ok=$((ok + 1)); else failed=$((failed + 1)); grep '^restart check' "$work/out.final"; fi
first=$(head -n 1 "$ledger")
last=$(grep '^restart check ok' "$work/out.final" | sed 's/^restart check ok: //')
won=$(grep '^won level' "$work/out.final" || true)
errors=$(cat "$work"/err.* | grep -c '^\[error\]' || true)
echo "kills: $kills, restart checks passed: $ok, failed: $failed, killed before the first frame ended: $early"
echo "first state: $first"
echo "state at the last restart: $last"
echo "after the last restart: ${won:-no level won} (exit $final)"
echo "error lines: $errors"
cat "$work"/err.* | grep '^\[error\]' | sort | uniq -c | sort -rn | head -5
[[ $failed -eq 0 && $final -eq 0 && -n $won ]]
