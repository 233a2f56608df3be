#!/usr/bin/env bash
# The one list of what slingbrawl needs from Debian. Safe to run again and again: it asks dpkg what
# is there and only calls apt-get (with one update first) when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # engine libraries
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libgl-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev libsqlite3-dev libstb-dev libfreetype-dev
  fonts-dejavu-core
  # tests, benchmarks, tools
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth librsvg2-bin gnuplot-nox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "install-deps: these Debian packages are missing and I am not root and have no sudo:" >&2
    echo "  ${missing[*]}" >&2
    echo "install-deps: install them (apt-get install ...) and run again." >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get update -qq; then
  echo "install-deps: 'apt-get update' failed; check the network or the apt sources." >&2
  exit 1
fi
if ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "install-deps: could not install: ${missing[*]}" >&2
  exit 1
fi
