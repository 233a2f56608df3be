#!/usr/bin/env bash
# What the browser build needs, from Debian and npm only: the emscripten toolchain, Chromium for the
# page tests, and the sources of the C libraries the game links (Debian source packages, unpacked
# into build/web-deps/src). Safe to run again: it installs only what is missing.
#   scripts/install-web-deps.sh           toolchain and library sources
#   scripts/install-web-deps.sh --test    also Chromium and the browser driver (npm: playwright-core)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
WANT_TEST=0
[ "${1:-}" = "--test" ] && WANT_TEST=1

PACKAGES=(emscripten dpkg-dev xz-utils tcl build-essential cmake ninja-build
          libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev libstb-dev fonts-dejavu-core)
[ "$WANT_TEST" = 1 ] && PACKAGES+=(chromium nodejs brotli)
# Debian source packages of the libraries compiled to WebAssembly.
SOURCES=(libsdl2 libsdl2-mixer bullet sqlite3 freetype)

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else
    echo "install-web-deps: not root and no sudo; install these Debian packages and run again: ${PACKAGES[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  updated=1
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Source packages: apt needs deb-src lines. Ours mirror the binary sources' first Debian entry.
mkdir -p "$DEPS/src"
if ! ls "$DEPS"/src/*.dsc >/dev/null 2>&1 || [ "$(ls "$DEPS"/src/*.dsc | wc -l)" -lt ${#SOURCES[@]} ]; then
  if ! apt-get source --print-uris "${SOURCES[0]}" >/dev/null 2>&1; then
    list=/etc/apt/sources.list.d/slingbrawl-web-src.sources
    echo "install-web-deps: enabling Debian source packages ($list)"
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    "${SUDO[@]}" tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    updated=0
  fi
  [ "$updated" = 1 ] || "${SUDO[@]}" apt-get update -qq
  (cd "$DEPS/src" && apt-get source --download-only -qq "${SOURCES[@]}")
fi

if [ "$WANT_TEST" = 1 ] && [ ! -d "$ROOT/web/test/node_modules/playwright-core" ]; then
  echo "install-web-deps: installing the browser driver (npm ci in web/test)"
  (cd "$ROOT/web/test" && npm ci --no-audit --no-fund --loglevel=error)
fi
