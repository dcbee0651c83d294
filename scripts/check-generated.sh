#!/usr/bin/env bash
# Runs every program that writes files under assets/ again, into the tree, and fails naming each
# file that then differs from the committed one: a generated file edited by hand (the next run of
# its program would lose the edit), or a program changed and not run. Usage: scripts/check-generated.sh
# It needs python3 and sox (scripts/install-deps.sh) and a clean assets/, and takes about half a
# minute, most of it drawing the sprites.
set -euo pipefail
cd "$(dirname "$0")/.."

status() { git status --porcelain --untracked-files=all -- assets web/icons; }

dirty="$(status)"
if [ -n "$dirty" ]; then
  echo "check-generated: assets/ has changes that are not committed; commit or stash them first (the check rewrites assets/):"
  echo "$dirty" | head -n 20
  exit 1
fi
command -v sox >/dev/null || { echo "check-generated: sox is not installed (scripts/install-deps.sh installs it)"; exit 1; }

# Every file that carries a program's mark goes first, so one that no program writes any more
# shows as deleted.
grep -rlZ --include='*.json' '^ "generated": ' assets | xargs -0 -r rm --

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
failed=0
# run NAME COMMAND...: one program, its output kept for when it fails.
run() {
  local name=$1
  shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    echo "check-generated: $* failed:"
    tail -n 20 "$logs/$name.log"
    return 1
  fi
}
# The sprite painter takes most of the time (it paints the pack's two halves side by side and bakes
# them into one atlas): it runs beside the others.
run ui-sprites python3 -B scripts/make-ui-sprites.py &
ui=$!
run world python3 -B scripts/world/make_world.py || failed=1
run windows python3 -B scripts/make-meta-windows.py || failed=1
run looks python3 -B scripts/make-look-textures.py || failed=1
run sounds bash scripts/make-sounds.sh || failed=1
wait "$ui" || failed=1
[ "$failed" -eq 0 ] || exit 1

# Which program writes a file: a template's, material's or controller's own mark, else its folder's.
writer() {
  local file=$1 mark
  case "$file" in
    *.json)
      mark="$( (git show "HEAD:$file" 2>/dev/null || cat "$file" 2>/dev/null) | sed -n 's/^ "generated": "written by \([^:]*\):.*/\1/p' | head -n 1)"
      echo "${mark:-no program}"
      ;;
    assets/Atlas/UI/*) echo "scripts/make-ui-sprites.py (with the shapes of scripts/make-meta-sprites.py)" ;;
    web/icons/*) echo "scripts/make-ui-sprites.py" ;;
    assets/Sprites/Looks/*) echo "scripts/make-look-textures.py" ;;
    assets/Sound/*) echo "scripts/make-sounds.sh" ;;
    *) echo "no program" ;;
  esac
}

stale="$(status)"
if [ -z "$stale" ]; then
  echo "check-generated: every generated file under assets/ is what its program writes"
  exit 0
fi
echo "check-generated: these files are not what their programs write; change the program, not the file,"
echo "run it and commit what it writes (git diff shows what moved; git checkout -- assets puts the committed files back):"
while IFS= read -r line; do
  code="${line:0:2}"
  file="${line:3}"
  case "$code" in
    " D") what="committed, but no program writes it any more" ;;
    "??") what="written, but not committed" ;;
    *) what="differs from what the program writes" ;;
  esac
  echo "  $file: $what ($(writer "$file"))"
done <<<"$stale"
exit 1
