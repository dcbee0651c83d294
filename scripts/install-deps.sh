#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need. Safe to run twice.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libstb-dev fonts-dejavu-core libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri xvfb xauth sox python3
)

# `install-deps.sh web` adds what the browser build and its tests need: the WebAssembly compiler,
# apt's source-package tools and tclsh (the libraries are built from Debian's sources), GoogleTest's
# sources, Chromium with Node.js for the browser test, brotli to precompress the page's files and
# fontTools to cut the font down to the letters the game draws.
if [ "${1:-}" = web ]; then
  packages+=(emscripten dpkg-dev tcl googletest chromium brotli fonttools)
  # A Node.js that came from elsewhere (with its own npm) is left as it is.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
