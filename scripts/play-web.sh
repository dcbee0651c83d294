#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: open the printed address in a browser
# (a phone on the same network needs a server that listens beyond 127.0.0.1). Ctrl-C stops it.
#   bash scripts/play-web.sh [PORT]     (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
port=${1:-8080}
echo "play-web: open http://127.0.0.1:$port/index.html"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
