#!/usr/bin/env bash
# Installs what the browser build and its test need beyond tools/install-deps.sh,
# only when some of it is missing: Debian's emscripten, Chromium for the
# headless test, dpkg-dev for `apt-get source`, and tcl (SQLite's sources
# make their single-file build with tclsh).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten chromium dpkg-dev tcl gzip python3)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "install-web-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-web-deps: all Debian packages present"
fi
