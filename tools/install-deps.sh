#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, only those missing, and the
# npm packages of package.json (the game font) for building the game.
#   tools/install-deps.sh run          what `make run` needs: build and play
#   tools/install-deps.sh run test     what `make test` adds (test tools, a virtual X screen)
#   tools/install-deps.sh fuzz         the fuzzing tool chain (clang, libFuzzer)
#   tools/install-deps.sh fresh-check  what `make fresh-check` needs on the host
#   tools/install-deps.sh deb          the Debian packaging tools (`make deb`, with run)
#   tools/install-deps.sh web          the npm tools of the browser test too
# Without a purpose: run and test. The browser build's Debian packages have
# their own script (tools/install-web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

RUN=(
  cmake g++ make pkg-config
  libsqlite3-dev libfreetype-dev libpng-dev libpugixml-dev libjpeg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libharfbuzz-dev fonts-noto-color-emoji
  lame python3 python3-fonttools python3-brotli
  nodejs npm ca-certificates
)
# SDL's X11 message boxes need the core X fonts (xfonts-base), which an
# install without recommended packages leaves out.
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev sqlite3
  xvfb xfonts-base xdotool x11-utils imagemagick shellcheck clang-format
)
FUZZ=(clang libclang-rt-14-dev)
FRESH_CHECK=(debootstrap git xvfb)
# dpkg-buildpackage checks build-essential too; lintian checks the package.
DEB=(build-essential debhelper dpkg-dev git lintian)

purposes=("$@")
((${#purposes[@]})) || purposes=(run test)
packages=()
npm_flags=()
node=0
for p in "${purposes[@]}"; do
  case "$p" in
    run) packages+=("${RUN[@]}"); ((node)) || node=1 ;;
    web) packages+=(nodejs npm ca-certificates); node=2 ;;
    test) packages+=("${TEST[@]}") ;;
    fuzz) packages+=("${FUZZ[@]}") ;;
    fresh-check) packages+=("${FRESH_CHECK[@]}") ;;
    deb) packages+=("${DEB[@]}") ;;
    *) echo "install-deps: unknown purpose '$p' (run, test, fuzz, fresh-check, deb, web)" >&2; exit 2 ;;
  esac
done

# shellcheck source=apt_lib.bash
source tools/apt_lib.bash
qm_apt_install install-deps "${packages[@]}"

# The game needs only the font package; the browser test also its driver
# (the development dependencies).
want=node_modules/@fontsource/wendy-one
((node == 2)) && want=node_modules/lighthouse  # the last development dependency added
((node == 1)) && npm_flags=(--omit=dev)
if ((node)) && [ -f package.json ] && [ ! -d "$want" ]; then
  echo "install-deps: npm packages"
  log="${TMPDIR:-/tmp}/quillmere-npm.log"
  if ! npm ci "${npm_flags[@]}" --no-audit --no-fund --loglevel=error >"$log" 2>&1; then
    echo "install-deps: npm ci failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
  fi
fi
