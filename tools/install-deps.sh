#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only
# when some are missing, and the npm packages of package.json.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake g++ make pkg-config git
  libsqlite3-dev sqlite3 libfreetype-dev libpng-dev libpugixml-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libharfbuzz-dev fonts-noto-color-emoji libjpeg-dev
  lame python3 python3-fonttools python3-brotli
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick
  clang libclang-rt-14-dev
  nodejs npm
)

missing=()
for p in "${PACKAGES[@]}"; do
  # A Node.js build that brings its own npm conflicts with Debian's npm package.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: all Debian packages present"
fi

if [ -f package.json ] && [ ! -d node_modules ]; then
  echo "install-deps: npm packages"
  npm ci --no-audit --no-fund --loglevel=error
fi
