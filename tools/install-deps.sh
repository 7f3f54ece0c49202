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

source tools/apt_lib.bash
qm_apt_install install-deps "${PACKAGES[@]}"

if [ -f package.json ] && [ ! -d node_modules ]; then
  echo "install-deps: npm packages"
  npm ci --no-audit --no-fund --loglevel=error
fi
