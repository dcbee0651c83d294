#!/usr/bin/env bash
# Builds the browser version with its unit tests, runs them under node, then plays the page in
# headless Chromium (tests/web). Screenshots of the browser test go to $BRIGADE_WEB_SHOTS if set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh tests
ctest --test-dir build-web --output-on-failure -j"${BRIGADE_WEB_JOBS:-$(nproc)}" --timeout 120
# `unit`: the unit tests alone. The page test takes well under a minute; its waits are bounded on
# their own, and the whole run here too, so a stuck browser cannot hang a run.
if [ "${1:-}" = "unit" ]; then exit 0; fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && timeout 600 node --test browser.test.mjs)
