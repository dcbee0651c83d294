#!/usr/bin/env bash
# The soak: the bot plays LEVELS levels (default 30) headless from a fresh save with a fixed frame time,
# one line per won level, then the error lines it logged and the memory after level 1 and the last level.
# usage: scripts/soak.sh [LEVELS]   (BUILD=build-dir, default build)
set -euo pipefail
levels=${1:-30}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
bin=$build/brigade
[[ -x $bin ]] || { echo "soak: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Ten simulated minutes a level at most; a level the bot cannot win stops the soak there.
frames=$((levels * 36000))
set +e
"$bin" --headless --seed 1 --data-dir "$work/save" --autoplay --levels "$levels" --frames "$frames" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
set -e
# The upgrade columns are the kinds the win line names, in its order ("upgrades car 1 elevator 0 ... rss").
awk '
  function header(kinds) { printf "%-6s %-6s %-10s %-7s %s\n", "level", "layout", "time", "gold", "upgrades" (kinds == "" ? "" : " (" kinds ")") }
  /^won level/ {
    kinds = ""; levels = ""
    for (i = 12; i < NF && $i != "rss"; i += 2) { kinds = kinds (kinds == "" ? "" : " ") $i; levels = levels " " $(i + 1) }
    if (!shown++) header(kinds)
    printf "%-6s %-6s %-10s %-7s%s\n", $3, $5, $7 " s", $10, levels
  }
  END { if (!shown) header("") }' "$work/out.txt"
won=$(grep -c '^won level' "$work/out.txt" || true)
errors=$(grep -c '^\[error\]' "$work/err.txt" || true)
first=$(awk '/^won level/ { print $(NF-1); exit }' "$work/out.txt")
last=$(awk '/^won level/ { v = $(NF-1) } END { print v }' "$work/out.txt")
peak=$(awk '/^peak rss/ { print $3 }' "$work/out.txt")
echo "levels won: $won of $levels (exit $status)"
echo "error lines: $errors"
grep '^\[error\]' "$work/err.txt" | sort | uniq -c | sort -rn | head -5 || true
grep -c '^\[warning\] bot:' "$work/err.txt" | sed 's/^/bot stuck warnings: /' || true
echo "peak memory: ${peak:-?} kB"
echo "memory after level 1: ${first:-?} kB, after level $won: ${last:-?} kB"
if [[ -n ${first:-} && -n ${last:-} ]]; then
  awk -v a="$first" -v b="$last" 'BEGIN { printf "growth: %+.1f %%\n", (b - a) * 100.0 / a }'
fi
[[ $won -eq $levels && $errors -eq 0 ]]
