#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: open the printed address in a browser
# (a phone on the same network needs a server that listens beyond 127.0.0.1). Ctrl-C stops it.
#   bash scripts/play-web.sh [PORT]     (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
port=${1:-8080}
# The server sends the build's brotli or gzip copies and the cache rules a web host should have.
exec python3 -B scripts/serve-web.py build-web "$port" 127.0.0.1
