#!/usr/bin/env bash
# Builds the game's C and C++ libraries for the browser once, into a cache folder that later runs reuse.
#   bash scripts/web-deps.sh [CACHE]     (default: $BRIGADE_WEB_CACHE or ~/.cache/brigade-web)
# SDL2, Bullet and SQLite come from Debian's source packages, fetched with an apt
# configuration of our own (its own source list, package lists and download folder inside the
# cache), so the machine's apt set-up is left as it was. The header-only libraries (GLM,
# nlohmann-json, fmt) and stb are used from the installed headers through a folder of links:
# adding /usr/include itself would pull the native C library's headers into the build.
# Prints nothing but progress; the result is CACHE/prefix (lib/, include/) and CACHE/em-cache.
set -euo pipefail

cache=${1:-${BRIGADE_WEB_CACHE:-$HOME/.cache/brigade-web}}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
src=$cache/src
jobs=${BRIGADE_WEB_JOBS:-$(nproc)}
log() { echo "web-deps: $*" >&2; }

# --- the compiler: emscripten's system-library cache is read-only where Debian installs it -----
if [ ! -f "$cache/em-cache/.copied" ]; then
  log "copying emscripten's cache"
  rm -rf "$cache/em-cache"
  cp -a /usr/share/emscripten/cache "$cache/em-cache"
  touch "$cache/em-cache/.copied"
fi
export EM_CACHE=$cache/em-cache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs

if [ -f "$prefix/.complete" ]; then
  log "libraries ready in $prefix"
  exit 0
fi

# --- sources: a private apt configuration that knows only Debian's source archive ----------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$src"
: >"$apt_dir/sources.list"
# The machine's own Debian sources, as source-package entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if grep -q '^Types:.*deb' "$f"; then
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  fi
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
fi
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State::lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
Dir::Cache::srcpkgcache "";
Dir::Cache::pkgcache "";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt_dir/apt.conf

fetch() {  # fetch PACKAGE: unpacks the source package PACKAGE under $src once
  local package=$1
  if ! ls -d "$src/$package"-[0-9]*/ >/dev/null 2>&1; then
    [ -f "$apt_dir/.updated" ] || { log "reading the source package lists"; apt-get -q update >/dev/null; touch "$apt_dir/.updated"; }
    log "fetching $package"
    (cd "$src" && apt-get -q source --only-source "$package" >/dev/null)
  fi
  ls -d "$src/$package"-[0-9]*/ | head -n1
}

sdl_dir=$(fetch libsdl2)
bullet_dir=$(fetch bullet)
sqlite_dir=$(fetch sqlite3)
mkdir -p "$prefix/lib" "$prefix/include"

# The three libraries build side by side; each logs to its own file.
build_sdl() {
# --- SDL2, static ---------------------------------------------------------------------------------
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  log "building SDL2"
  emcmake cmake -S "$sdl_dir" -B "$cache/build/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$cache/build-sdl2.log" 2>&1
  cmake --build "$cache/build/sdl2" -j"$jobs" >>"$cache/build-sdl2.log" 2>&1
  cmake --install "$cache/build/sdl2" >>"$cache/build-sdl2.log" 2>&1
fi
}

build_bullet() {
# --- Bullet: the three libraries the game links, nothing else -----------------------------------------
if [ ! -f "$prefix/lib/libBulletDynamics.a" ]; then
  log "building Bullet"
  emcmake cmake -S "$bullet_dir" -B "$cache/build/bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBULLET2_MULTITHREADING=OFF >"$cache/build-bullet.log" 2>&1
  cmake --build "$cache/build/bullet" -j"$jobs" >>"$cache/build-bullet.log" 2>&1
  cmake --install "$cache/build/bullet" >>"$cache/build-bullet.log" 2>&1
fi

}

build_sqlite() {
# --- SQLite: the amalgamation made from the source tree (by the machine's compiler and tclsh) ------------
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  log "building SQLite"
  amalgamation=$cache/build/sqlite
  mkdir -p "$amalgamation"
  if [ ! -f "$amalgamation/sqlite3.c" ]; then
    if [ -f "$sqlite_dir/sqlite3.c" ]; then
      cp "$sqlite_dir/sqlite3.c" "$sqlite_dir/sqlite3.h" "$amalgamation/"
    else
      (cd "$amalgamation" && "$sqlite_dir/configure" --disable-tcl >"$cache/build-sqlite.log" 2>&1 &&
        make sqlite3.c >>"$cache/build-sqlite.log" 2>&1)
    fi
  fi
  # One thread, no extensions loaded from files; the rest as SQLite ships it.
  emcc -O2 -c "$amalgamation/sqlite3.c" -o "$amalgamation/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION >>"$cache/build-sqlite.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$amalgamation/sqlite3.o"
  cp "$amalgamation/sqlite3.h" "$prefix/include/"
fi

}

build_sdl & sdl_pid=$!
build_bullet & bullet_pid=$!
build_sqlite & sqlite_pid=$!
failed=0
for part in sdl bullet sqlite; do
  pid_var=${part}_pid
  if ! wait "${!pid_var}"; then
    echo "web-deps: building $part failed; its log is in $cache/build-*.log" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

# --- header-only libraries and stb, linked one folder at a time --------------------------------------
links=$prefix/include
for d in glm nlohmann fmt stb; do
  [ -e "/usr/include/$d" ] || { echo "web-deps: /usr/include/$d is missing (run scripts/install-deps.sh)" >&2; exit 1; }
  ln -sfn "/usr/include/$d" "$links/$d"
done

touch "$prefix/.complete"
log "libraries ready in $prefix"
