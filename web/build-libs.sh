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

# SDL2 and SDL_mixer are compiled straight from their sources, the way emscripten's own ports do:
# SDL ships its emscripten configuration header, and its CMake checks do not run under this
# toolchain. SDL2: video on the page's canvas (WebGL), audio through Web Audio, no threads.
sdl=$(src_of 'libsdl2_*.orig.tar.*')
key="$(basename "$sdl") $OPT 2"
if ! stamped sdl2 "$key"; then
  log "SDL2 from $(basename "$sdl")"
  unpack sdl2 "$sdl"
  d="$WORK/sdl2/src"
  files=()
  for sub in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
             filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual \
             loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
             render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer \
             timer/unix video video/emscripten video/yuv2rgb libm; do
    for f in "$d/$sub"/*.c; do files+=("$f"); done
  done
  compile_all sdl2 "$PREFIX/lib/libSDL2.a" -I"$WORK/sdl2/include" -Wno-everything -- "${files[@]}"
  rm -rf "$PREFIX/include/SDL2" && mkdir -p "$PREFIX/include/SDL2"
  cp "$WORK/sdl2/include"/*.h "$PREFIX/include/SDL2/"
  stamp sdl2 "$key"
fi

# SDL_mixer: the game synthesises its sounds, so no decoders beyond WAV.
mix=$(src_of 'libsdl2-mixer_*.orig.tar.*')
key="$(basename "$mix") $OPT 2"
if ! stamped sdl2_mixer "$key"; then
  log "SDL2_mixer from $(basename "$mix")"
  unpack sdl2_mixer "$mix"
  files=("$WORK/sdl2_mixer"/src/*.c "$WORK/sdl2_mixer"/src/codecs/*.c)
  compile_all sdl2_mixer "$PREFIX/lib/libSDL2_mixer.a" -I"$PREFIX/include/SDL2" -I"$WORK/sdl2_mixer/include" \
    -I"$WORK/sdl2_mixer/src" -I"$WORK/sdl2_mixer/src/codecs" -DMUSIC_WAV -Wno-everything -- "${files[@]}"
  cp "$WORK/sdl2_mixer/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
  stamp sdl2_mixer "$key"
fi

# Bullet: only the libraries (no demos, no extras, single precision as Debian builds it).
bul=$(src_of 'bullet_*.orig.tar.*')
key="$(basename "$bul") $OPT 1"
if ! stamped bullet "$key"; then
  log "Bullet from $(basename "$bul")"
  unpack bullet "$bul"
  cmake_lib bullet "$WORK/bullet" -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DUSE_DOUBLE_PRECISION=OFF
  stamp bullet "$key"
fi

# FreeType: TrueType and OpenType outlines, no compressed fonts, no HarfBuzz.
ft=$(src_of 'freetype_*.orig.tar.xz')
key="$(basename "$ft") $OPT 1"
if ! stamped freetype "$key"; then
  log "FreeType from $(basename "$ft")"
  unpack freetype "$ft"
  cmake_lib freetype "$WORK/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  stamp freetype "$key"
fi

# SQLite: Debian ships the full tree; its build writes the one-file amalgamation, which emcc
# compiles. No threads, no extension loading: the page is one thread and loads no code. Exclusive
# locking by default: the page is the database's only user, and WAL then keeps its index in memory
# instead of a shared-memory file, which the page's file system cannot map.
sq=$(src_of 'sqlite3_*.orig.tar.xz')
key="$(basename "$sq") $OPT 2"
if ! stamped sqlite "$key"; then
  log "SQLite from $(basename "$sq")"
  unpack sqlite "$sq"
  (cd "$WORK/sqlite" && ./configure --disable-tcl >"$WORK/sqlite-configure.log" 2>&1 && \
     make -j "$JOBS" sqlite3.c >"$WORK/sqlite-amalgamation.log" 2>&1) || { tail -n 30 "$WORK/sqlite-amalgamation.log"; exit 1; }
  emcc $OPT -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$WORK/sqlite/sqlite3.c" \
    -o "$WORK/sqlite/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite/sqlite3.o"
  cp "$WORK/sqlite/sqlite3.h" "$WORK/sqlite/sqlite3ext.h" "$PREFIX/include/"
  stamp sqlite "$key"
fi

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
