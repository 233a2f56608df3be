#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build with emscripten, once, into
# build/web-deps/prefix (static libraries, headers, CMake/pkg-config files). A stamp per library
# records the source package and this script's flags, so a second run does nothing and a changed
# flag rebuilds only what it touches. Sources come from scripts/install-web-deps.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
SRC="$DEPS/src"
WORK="$DEPS/work"
PREFIX="$DEPS/prefix"
JOBS="${JOBS:-6}"
[ "$JOBS" -gt 6 ] && JOBS=6  # a shared machine
OPT="-O2"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
# Debian keeps the JavaScript parser emcc uses in its own node folder; a node from elsewhere
# (NodeSource) does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

log() { echo "web-libs: $*"; }

# unpack NAME TARBALL: a fresh source tree in $WORK/NAME.
unpack() {
  local name="$1" tarball="$2"
  rm -rf "$WORK/$name" "$WORK/$name-build" && mkdir -p "$WORK/$name"
  tar -xf "$tarball" -C "$WORK/$name" --strip-components=1
}

# stamped NAME KEY: true when NAME was built with KEY already.
stamped() { [ -f "$PREFIX/.stamp-$1" ] && [ "$(cat "$PREFIX/.stamp-$1")" = "$2" ]; }
stamp() { echo "$2" > "$PREFIX/.stamp-$1"; }

src_of() { ls "$SRC"/$1 2>/dev/null | head -n1; }

cmake_lib() {  # cmake_lib NAME SOURCE-DIR [cmake args...]
  local name="$1" dir="$2"; shift 2
  emcmake cmake -S "$dir" -B "$WORK/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$OPT" -DCMAKE_CXX_FLAGS="$OPT" -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name-configure.log" 2>&1 \
    || { tail -n 30 "$WORK/$name-configure.log"; exit 1; }
  cmake --build "$WORK/$name-build" -j "$JOBS" >"$WORK/$name-build.log" 2>&1 || { tail -n 30 "$WORK/$name-build.log"; exit 1; }
  cmake --install "$WORK/$name-build" >"$WORK/$name-install.log" 2>&1 || { tail -n 30 "$WORK/$name-install.log"; exit 1; }
}

for need in emcc emcmake tclsh; do
  command -v "$need" >/dev/null || { echo "web-libs: $need is missing; run scripts/install-web-deps.sh" >&2; exit 1; }
done

# compile_all NAME OUT.a FLAGS -- FILES...: every file to an object (in parallel), then one archive.
compile_all() {
  local name="$1" out="$2"; shift 2
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objs="$WORK/$name-obj"
  rm -rf "$objs" && mkdir -p "$objs"
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c 'f="{}"; o="$0/$(echo "$f" | tr / _).o"; emcc "$@" -c "$f" -o "$o"' \
    "$objs" $OPT "${flags[@]}" >"$WORK/$name-build.log" 2>&1 || { tail -n 30 "$WORK/$name-build.log"; exit 1; }
  rm -f "$out"
  emar rcs "$out" "$objs"/*.o
}

# library NAME TARBALL-PATTERN REVISION: unpacks the Debian source and runs build_NAME in it, unless
# the stamp says this source was built with these flags and this revision of its recipe already.
library() {
  local name="$1" tarball
  tarball=$(src_of "$2")
  [ -n "$tarball" ] || { echo "web-libs: no source for $name in $SRC; run scripts/install-web-deps.sh" >&2; exit 1; }
  local key
  key="$(basename "$tarball") $OPT $3"
  stamped "$name" "$key" && return 0
  log "$name from $(basename "$tarball")"
  unpack "$name" "$tarball"
  "build_$name" "$WORK/$name"
  stamp "$name" "$key"
}

# SDL2 and SDL_mixer are compiled straight from their sources, the way emscripten's own ports do:
# SDL ships its emscripten configuration header, and its CMake checks do not run under this
# toolchain. SDL2: video on the page's canvas (WebGL), audio through Web Audio, no threads.
build_sdl2() {
  local files=()
  for sub in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
             filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual \
             loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
             render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer \
             timer/unix video video/emscripten video/yuv2rgb libm; do
    for f in "$1/src/$sub"/*.c; do files+=("$f"); done
  done
  compile_all sdl2 "$PREFIX/lib/libSDL2.a" -I"$1/include" -Wno-everything -- "${files[@]}"
  rm -rf "$PREFIX/include/SDL2" && mkdir -p "$PREFIX/include/SDL2"
  cp "$1/include"/*.h "$PREFIX/include/SDL2/"
}

# SDL_mixer: the game synthesises its sounds, so no decoders beyond WAV.
build_sdl2_mixer() {
  compile_all sdl2_mixer "$PREFIX/lib/libSDL2_mixer.a" -I"$PREFIX/include/SDL2" -I"$1/include" -I"$1/src" \
    -I"$1/src/codecs" -DMUSIC_WAV -Wno-everything -- "$1"/src/*.c "$1"/src/codecs/*.c
  cp "$1/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}

# Bullet: only the libraries (no demos, no extras, single precision as Debian builds it).
build_bullet() {
  cmake_lib bullet "$1" -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DUSE_DOUBLE_PRECISION=OFF
}

# FreeType: TrueType and OpenType outlines, no compressed fonts, no HarfBuzz.
build_freetype() {
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SQLite: Debian ships the full tree; its build writes the one-file amalgamation, which emcc
# compiles. No threads, no extension loading: the page is one thread and loads no code. Exclusive
# locking by default: the page is the database's only user, and WAL then keeps its index in memory
# instead of a shared-memory file, which the page's file system cannot map.
build_sqlite() {
  (cd "$1" && ./configure --disable-tcl >"$WORK/sqlite-configure.log" 2>&1 && \
     make -j "$JOBS" sqlite3.c >"$WORK/sqlite-amalgamation.log" 2>&1) || { tail -n 30 "$WORK/sqlite-amalgamation.log"; exit 1; }
  emcc $OPT -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -c "$1/sqlite3.c" -o "$1/sqlite3.o"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$1/sqlite3.o"
  cp "$1/sqlite3.h" "$1/sqlite3ext.h" "$PREFIX/include/"
}

library sdl2 'libsdl2_*.orig.tar.*' 2
library sdl2_mixer 'libsdl2-mixer_*.orig.tar.*' 2
library bullet 'bullet_*.orig.tar.*' 1
library freetype 'freetype_*.orig.tar.xz' 1
library sqlite 'sqlite3_*.orig.tar.xz' 2

# Header-only libraries: Debian's headers, copied so the build never sees the host's /usr/include.
key="$(dpkg-query -W -f='${Version} ' libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev libstb-dev) 1"
if ! stamped headers "$key"; then
  log "header-only libraries from Debian (glm, nlohmann-json, CLI11, fmt, stb)"
  for d in glm nlohmann CLI fmt stb; do
    rm -rf "$PREFIX/include/$d" && cp -r "/usr/include/$d" "$PREFIX/include/$d"
  done
  stamp headers "$key"
fi
log "libraries ready in $PREFIX"
