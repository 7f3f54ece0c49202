#!/usr/bin/env bash
# Installs what the browser build and its test need beyond tools/install-deps.sh,
# only when some of it is missing: Debian's emscripten, Chromium for the
# headless test, dpkg-dev for `apt-get source`, tcl (SQLite's sources
# make their single-file build with tclsh), brotli for the site's
# compressed twins, ImageMagick for its JPEGs, pngquant for its palette
# PNGs and jpegtran (libjpeg-turbo-progs) for its JPEGs' Huffman tables.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten chromium dpkg-dev tcl gzip python3 brotli imagemagick pngquant libjpeg-turbo-progs)

# shellcheck source=apt_lib.bash
source tools/apt_lib.bash
qm_apt_install install-web-deps "${PACKAGES[@]}"
