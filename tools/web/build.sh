#!/usr/bin/env bash
# Builds the browser version: the libraries (once, cached), then the game's
# own sources for WebAssembly with emscripten, into BUILD_WEB/site.
#
#   tools/web/build.sh ASSETS_DIR [BUILD_WEB]     # e.g. build/assets build-web
#
# ASSETS_DIR is a native build's generated asset folder (the page packs it).
set -euo pipefail
cd "$(dirname "$0")/../.."
ASSETS=${1:?usage: tools/web/build.sh ASSETS_DIR [BUILD_WEB]}
OUT=${2:-build-web}
JOBS=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}
[ -f "$ASSETS/.artgen-stamp" ] || { echo "web: $ASSETS is not a generated asset folder" >&2; exit 1; }
ASSETS=$(cd "$ASSETS" && pwd)

JOBS=$JOBS tools/web/build-libs.sh "$OUT/third_party"
PREFIX=$(cd "$OUT/third_party/prefix" && pwd)

TOOLCHAIN=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$TOOLCHAIN" ] || TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Only the WebAssembly libraries are visible to pkg-config.
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export PKG_CONFIG_PATH=
if [ ! -f "$OUT/game/CMakeCache.txt" ]; then
  cmake -S . -B "$OUT/game" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DQM_WITH_TESTS=OFF -DQM_WITH_BENCH=OFF -DQM_WITH_SDL=ON \
    -DQM_WEB_ASSETS="$ASSETS" >/dev/null
else
  cmake -S . -B "$OUT/game" -DQM_WEB_ASSETS="$ASSETS" >/dev/null
fi
cmake --build "$OUT/game" -j "$JOBS" --target web_site
rm -rf "$OUT/site"
mkdir -p "$OUT"
cp -a "$OUT/game/site" "$OUT/site"
echo "web: the page is in $OUT/site"
