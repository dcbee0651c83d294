#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html (the page), index.js, index.wasm and
# index.data (the assets and the font, preloaded). The first run installs the compiler and builds
# the libraries into a cache folder ($BRIGADE_WEB_CACHE, default ~/.cache/brigade-web) that later
# runs reuse. `build-web.sh tests` also builds the unit tests for node (build-web/brigade_tests.js)
# and the browser test's page (index-test.html: the same game with the hooks the test reads and
# writes it through; never part of a release).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
export BRIGADE_WEB_CACHE=${BRIGADE_WEB_CACHE:-$HOME/.cache/brigade-web}
bash scripts/web-deps.sh "$BRIGADE_WEB_CACHE"
export EM_CACHE=$BRIGADE_WEB_CACHE/em-cache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs

targets=(brigade)
[ "${1:-}" = tests ] && targets+=(brigade_tests brigade_test_page)
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBRIGADE_BENCH=OFF \
  -DBRIGADE_WEB_PREFIX="$BRIGADE_WEB_CACHE/prefix" >build-web/configure.log 2>&1 ||
  { cat build-web/configure.log >&2; exit 1; }
cmake --build build-web -j"${BRIGADE_WEB_JOBS:-$(nproc)}" --target "${targets[@]}"
echo "build-web: the page is build-web/index.html ($(du -h build-web/index.wasm | cut -f1) of wasm, $(du -h build-web/index.js | cut -f1) of script, $(du -h build-web/index.data | cut -f1) of data)"
