#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libbullet-dev nlohmann-json3-dev libglm-dev libsqlite3-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libgles-dev libegl-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri fonts-dejavu-core
  # The loaders' fuzz targets (scripts/fuzz.sh): clang and its libFuzzer runtime.
  clang-14 libclang-rt-14-dev
  # The browser build (web/build.sh) and its test in a real browser (web/test/page_test.mjs); tcl makes
  # SQLite's single-file source.
  emscripten chromium tcl nodejs brotli
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# web/build.sh compiles the engine's libraries from Debian's source packages, which apt finds only with
# source entries beside the binary ones.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  for list in /etc/apt/sources.list.d/debian.sources; do
    [ -f "$list" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee /etc/apt/sources.list.d/arena-deb-src.sources >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/arena-deb-src.list >/dev/null
  fi
  echo "Enabling Debian source packages for web/build.sh"
  $sudo apt-get update -qq
fi

# Playwright's client library for the browser test (the browser itself is Debian's chromium).
here="$(cd "$(dirname "$0")/.." && pwd)"
if command -v npm >/dev/null && [ ! -d "$here/web/test/node_modules/playwright-core" ]; then
  echo "Installing playwright-core for the browser test"
  npm ci --prefix "$here/web/test" --no-audit --no-fund --silent
fi
