#!/usr/bin/env bash
# Fails when a file includes a library that belongs to another layer (run by the build).
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# forbid PATTERN ALLOWED_DIR... : PATTERN may be included only under the allowed folders.
forbid() {
  local pattern=$1
  shift
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($pattern)" engine game app --include='*.h' --include='*.cpp' || true)
  for allowed in "$@"; do
    hits=$(printf '%s\n' "$hits" | grep -v "^$allowed/" || true)
  done
  if [ -n "$hits" ]; then
    echo "layering: these files include '$pattern' outside ${*:-nowhere}:"
    printf '%s\n' "$hits"
    status=1
  fi
}

forbid 'game/' game app
forbid 'epoxy/|GL/|GLES' engine/render
forbid 'btBullet|Bullet|LinearMath|bullet/' engine/physics
forbid 'sqlite3' engine/store
forbid 'SDL' engine/platform engine/audio
exit $status
