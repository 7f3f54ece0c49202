#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build as WebAssembly static
# libraries, from Debian's own source packages, into one prefix:
#
#   tools/web/build-libs.sh build-web/third_party
#   -> build-web/third_party/prefix/{include,lib,lib/pkgconfig}
#
# zlib, libpng, libjpeg-turbo, FreeType, HarfBuzz, SQLite, pugixml, SDL2,
# SDL2_image (PNG and JPEG only), SDL2_ttf (FreeType, no HarfBuzz of its own)
# and SDL2_mixer (MP3 through its bundled dr_mp3, WAV). Emscripten's own
# ports would download at build time; these come through apt instead.
#
# Sources: `apt-get source` against deb-src entries made from this machine's
# own apt sources, with a private list, state and cache folder, so the
# system's apt configuration is never touched.
#
# Cache: each library is rebuilt only when its recipe below changes (a stamp
# holds the recipe's hash). A finished prefix is also copied to a cache of
# this machine ($QM_WEB_CACHE, default ~/.cache/quillmere-web), keyed by this
# script and the compiler version, so a fresh clone reuses it.
set -euo pipefail

OUT=$(mkdir -p "${1:-build-web/third_party}" && cd "${1:-build-web/third_party}" && pwd)
PREFIX=$OUT/prefix
SRC=$OUT/src
STAMPS=$OUT/stamps
JOBS=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}
# Small over fast: the program's bytes are the start's largest download.
# But for the decoders and SDL's pixel copies, which every screen's
# pictures go through (about 15 KB as brotli for the four).
CFLAGS_WASM="-Os"
CFLAGS_HOT="-O2"
TOOLCHAIN=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$TOOLCHAIN" ] || TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

say() { echo "web-libs: $*" >&2; }

# --- machine cache -------------------------------------------------------------
SCRIPT_KEY=$( (cat "$0"; emcc --version | sed -n 1p) | sha1sum | cut -c1-16)
CACHE_ROOT=${QM_WEB_CACHE:-}
if [ -z "$CACHE_ROOT" ]; then
  if [ -n "${XDG_CACHE_HOME:-}" ]; then CACHE_ROOT=$XDG_CACHE_HOME/quillmere-web
  elif [ -n "${HOME:-}" ]; then CACHE_ROOT=$HOME/.cache/quillmere-web
  fi
fi
CACHE_DIR=${CACHE_ROOT:+$CACHE_ROOT/libs-$SCRIPT_KEY}  # empty: no machine cache
keep_for_machine() {
  [ -n "$CACHE_DIR" ] && [ ! -f "$CACHE_DIR/.complete" ] || return 0
  mkdir -p "$(dirname "$CACHE_DIR")" 2>/dev/null || return 0
  rm -rf "$CACHE_DIR.tmp" && cp -a "$PREFIX" "$CACHE_DIR.tmp" && rm -rf "$CACHE_DIR" && mv "$CACHE_DIR.tmp" "$CACHE_DIR" &&
    say "kept a copy for this machine in $CACHE_DIR"
  # Copies made by earlier versions of this script are of no further use.
  find "$(dirname "$CACHE_DIR")" -mindepth 1 -maxdepth 1 -name 'libs-*' ! -name "$(basename "$CACHE_DIR")" \
    -exec rm -rf {} + 2>/dev/null || true
}
if [ -f "$PREFIX/.complete" ] && [ "$(cat "$PREFIX/.complete")" = "$SCRIPT_KEY" ]; then
  say "up to date ($PREFIX)"
  keep_for_machine
  exit 0
fi
if [ -n "$CACHE_DIR" ] && [ -f "$CACHE_DIR/.complete" ]; then
  say "copying the machine's cached build ($CACHE_DIR)"
  rm -rf "$PREFIX"
  mkdir -p "$OUT"
  cp -a "$CACHE_DIR" "$PREFIX"
  exit 0
fi

mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$SRC" "$STAMPS"

# --- sources -----------------------------------------------------------------
APT=$OUT/apt
apt_opts() {
  echo "-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$APT/parts"
  echo "-o Dir::State::Lists=$APT/lists -o Dir::Cache=$APT/cache -o APT::Sandbox::User=root"
}
apt_ready=0
apt_setup() {
  [ $apt_ready = 1 ] && return
  mkdir -p "$APT/parts" "$APT/lists/partial" "$APT/cache/archives/partial"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$APT/parts/$(basename "$f")"
    n=$((n + 1))
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' > "$APT/parts/$(basename "$f")" || true
    n=$((n + 1))
  done
  [ $n -gt 0 ] || { echo "web-libs: no apt sources found on this machine" >&2; exit 1; }
  say "reading the source package lists"
  # shellcheck disable=SC2046
  apt-get $(apt_opts) update -qq
  apt_ready=1
}

# fetch PACKAGE -> prints the unpacked source folder. Tries the newest version
# first and falls back to older ones still on the mirror.
fetch() {
  local pkg=$1 dir
  dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [ -n "$dir" ]; then echo "$dir"; return; fi
  apt_setup
  local v
  # shellcheck disable=SC2046
  for v in $(apt-cache $(apt_opts) showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    rm -rf "${SRC:?}/${pkg:?}"
    mkdir -p "$SRC/$pkg"
    # shellcheck disable=SC2046
    if (cd "$SRC/$pkg" && apt-get $(apt_opts) source -qq "$pkg=$v" >"$SRC/$pkg.log" 2>&1); then
      dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
      [ -n "$dir" ] && { echo "$dir"; return; }
    fi
  done
  echo "web-libs: cannot fetch the source package $pkg (see $SRC/$pkg.log)" >&2
  exit 1
}

# step NAME: true when the library must be (re)built; its recipe is the
# function build_NAME.
recipe() { declare -f "build_$1"; echo "$CFLAGS_WASM $CFLAGS_HOT"; }
needs() {
  local hash
  hash=$(recipe "$1" | sha1sum | cut -c1-16)
  [ -f "$STAMPS/$1" ] && [ "$(cat "$STAMPS/$1")" = "$hash" ] && return 1
  return 0
}
done_step() { recipe "$1" | sha1sum | cut -c1-16 > "$STAMPS/$1"; }

# compile_lib NAME OUTDIR FLAGS... -- SOURCES...: each source to an object, one archive.
compile_lib() {
  local name=$1 objdir=$2; shift 2
  local flags=() srcs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  srcs=("$@")
  rm -rf "$objdir"; mkdir -p "$objdir"
  local s
  # shellcheck disable=SC2016  # the inner sh expands these, once per source
  printf '%s\n' "${srcs[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'f="$1"; shift; o="$0/$(echo "$f" | tr / _).o"; case "$f" in *.cc|*.cpp) c=em++;; *) c=emcc;; esac; $c "$@" -c "$f" -o "$o"' \
    "$objdir" {} "${flags[@]}"
  rm -f "$PREFIX/lib/$name"
  emar rcs "$PREFIX/lib/$name" "$objdir"/*.o
}

pc() {  # pc FILE NAME VERSION LIBS [CFLAGS] [REQUIRES]
  cat > "$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $2
Description: $2 (WebAssembly)
Version: $3
Requires: ${6:-}
Libs: -L\${libdir} $4
Cflags: -I\${includedir} ${5:-}
EOF
}

cmake_build() {  # cmake_build SRCDIR BUILDDIR ARGS... (-DCMAKE_BUILD_TYPE=Release for a hot one)
  local s=$1 b=$2; shift 2
  rm -rf "$b"
  cmake -S "$s" -B "$b" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$CFLAGS_WASM" -DCMAKE_CXX_FLAGS="$CFLAGS_WASM" "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
}

# --- recipes -----------------------------------------------------------------
build_zlib() {
  local d; d=$(fetch zlib)
  # What zlib's own configure does on a system with unistd.h and stdarg.h.
  sed -i -e 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' -e 's|^#ifdef HAVE_STDARG_H .*|#if 1|' "$d/zconf.h"
  compile_lib libz.a "$OUT/obj/zlib" $CFLAGS_HOT -- \
    "$d"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$d/zlib.h" "$d/zconf.h" "$PREFIX/include/"
  pc zlib zlib 1.2.13 "-lz"
}

build_png() {
  local d; d=$(fetch libpng1.6)
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  compile_lib libpng16.a "$OUT/obj/png" $CFLAGS_HOT -I"$PREFIX/include" -DPNG_ARM_NEON_OPT=0 -- \
    "$d"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$PREFIX/include/"
  pc libpng libpng 1.6.39 "-lpng16 -lz"
}

build_jpeg() {
  local d; d=$(fetch libjpeg-turbo)
  cmake_build "$d" "$OUT/obj/jpeg" -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" -DCMAKE_INSTALL_INCLUDEDIR="$PREFIX/include" \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4  # the type-size probe misreads wasm32
}

build_freetype() {
  local d; d=$(fetch freetype)
  # Only the modules a TrueType font needs (and the auto-hinter, which
  # FreeType takes for an unhinted one): the others are never linked.
  cat > "$d/include/freetype/config/ftmodule.h" <<'EOF2'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF2
  # Our zlib, not FreeType's own copy of it (which would clash at link time).
  cmake_build "$d" "$OUT/obj/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_LIBDIR=lib
}

build_harfbuzz() {
  local d; d=$(fetch harfbuzz)
  # HB_LEAN: shaping and advances only (no drawing, colour, variations,
  # CFF outlines, names or metrics tables; the engine asks for advances).
  compile_lib libharfbuzz.a "$OUT/obj/harfbuzz" $CFLAGS_WASM -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_LEAN \
    -I"$PREFIX/include/freetype2" -- "$d/src/harfbuzz.cc"
  mkdir -p "$PREFIX/include/harfbuzz"
  cp "$d"/src/hb.h "$d"/src/hb-*.h "$PREFIX/include/harfbuzz/"
  pc harfbuzz harfbuzz 6.0.0 "-lharfbuzz" "-I\${includedir}/harfbuzz" freetype2
}

build_sqlite() {
  local d; d=$(fetch sqlite3)
  # No write-ahead log in the browser: its shared-memory index has no use in
  # a single page, and a plain rollback journal leaves one complete file to
  # copy into the browser's storage after each commit. Left out too: what
  # the game's store never asks for (one key-value table, an upsert, a
  # table-valued pragma, the integrity check). Some of these change the SQL
  # grammar, so the amalgamation is generated with them.
  local opts=(-DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER
    -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_AUTHORIZATION
    -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_DEPRECATED
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_COMPLETE
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_FOREIGN_KEY
    -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTOVACUUM)
  # The amalgamation is generated on the host (tclsh, cc), then compiled once.
  rm -rf "$OUT/obj/sqlite-gen"; mkdir -p "$OUT/obj/sqlite-gen"
  (cd "$OUT/obj/sqlite-gen" && CC=cc "$d/configure" --disable-tcl >configure.log 2>&1 &&
    make sqlite3.c OPTS="${opts[*]}" >make.log 2>&1) || { tail -20 "$OUT/obj/sqlite-gen/"*.log >&2; exit 1; }
  compile_lib libsqlite3.a "$OUT/obj/sqlite" $CFLAGS_WASM -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    "${opts[@]}" -- "$OUT/obj/sqlite-gen/sqlite3.c"
  cp "$OUT/obj/sqlite-gen/sqlite3.h" "$d/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
    cp "$OUT/obj/sqlite-gen/sqlite3.h" "$PREFIX/include/"
  pc sqlite3 SQLite 3.40.1 "-lsqlite3"
}

build_pugixml() {
  local d; d=$(fetch pugixml)
  compile_lib libpugixml.a "$OUT/obj/pugixml" $CFLAGS_WASM -- "$d/src/pugixml.cpp"
  cp "$d/src/pugixml.hpp" "$d/src/pugiconfig.hpp" "$PREFIX/include/"
  pc pugixml pugixml 1.13 "-lpugixml"
}

build_sdl2() {
  local d; d=$(fetch libsdl2)
  # Compiled file by file against SDL's own emscripten configuration header:
  # its CMake probe would link a test program with emcc for each of some
  # hundreds of checks, many minutes for answers that header already holds.
  local s=$d/src
  compile_lib libSDL2.a "$OUT/obj/sdl2" $CFLAGS_HOT -I"$d/include" -I"$s" -- \
    "$s"/*.c "$s"/atomic/*.c "$s"/audio/*.c "$s"/audio/{disk,dummy,emscripten}/*.c "$s"/cpuinfo/*.c \
    "$s"/dynapi/*.c "$s"/events/*.c "$s"/file/*.c "$s"/filesystem/emscripten/*.c "$s"/haptic/*.c \
    "$s"/haptic/dummy/*.c "$s"/joystick/*.c "$s"/joystick/emscripten/*.c "$s"/joystick/virtual/*.c \
    "$s"/loadso/dlopen/*.c "$s"/locale/*.c "$s"/locale/emscripten/*.c "$s"/misc/*.c "$s"/misc/emscripten/*.c \
    "$s"/power/*.c "$s"/power/emscripten/*.c "$s"/render/*.c "$s"/render/{opengles2,software}/*.c \
    "$s"/sensor/*.c "$s"/sensor/dummy/*.c "$s"/stdlib/*.c "$s"/thread/*.c "$s"/thread/generic/*.c \
    "$s"/timer/*.c "$s"/timer/unix/*.c "$s"/video/*.c "$s"/video/emscripten/*.c "$s"/video/yuv2rgb/*.c
  mkdir -p "$PREFIX/include/SDL2"
  cp "$d"/include/*.h "$PREFIX/include/SDL2/"
  pc sdl2 SDL2 2.26.5 "-lSDL2" "-I\${includedir}/SDL2"
}

build_sdl2_image() {
  local d; d=$(fetch libsdl2-image)
  local s=$d/src; [ -d "$s" ] || s=$d
  local f imgs=()
  for f in "$s"/IMG*.c; do [[ $f == *IMG_WIC* ]] || imgs+=("$f"); done
  compile_lib libSDL2_image.a "$OUT/obj/sdl2_image" $CFLAGS_WASM -I"$PREFIX/include" -I"$PREFIX/include/SDL2" \
    -I"$d/include" -DLOAD_PNG -DLOAD_JPG -- "${imgs[@]}"
  cp "$d"/include/SDL_image.h "$PREFIX/include/SDL2/" 2>/dev/null || cp "$d"/SDL_image.h "$PREFIX/include/SDL2/"
  pc SDL2_image SDL2_image 2.6.3 "-lSDL2_image -ljpeg -lpng16 -lz" "-I\${includedir}/SDL2" sdl2
}

build_sdl2_ttf() {
  local d; d=$(fetch libsdl2-ttf)
  compile_lib libSDL2_ttf.a "$OUT/obj/sdl2_ttf" $CFLAGS_WASM -I"$PREFIX/include" -I"$PREFIX/include/SDL2" \
    -I"$PREFIX/include/freetype2" -DTTF_USE_HARFBUZZ=0 -- "$d/SDL_ttf.c"
  cp "$d/SDL_ttf.h" "$PREFIX/include/SDL2/"
  pc SDL2_ttf SDL2_ttf 2.20.1 "-lSDL2_ttf" "-I\${includedir}/SDL2" "sdl2 freetype2"
}

build_sdl2_mixer() {
  local d; d=$(fetch libsdl2-mixer)
  local codecs=()
  local f
  for f in "$d"/src/codecs/*.c; do codecs+=("$f"); done
  compile_lib libSDL2_mixer.a "$OUT/obj/sdl2_mixer" $CFLAGS_WASM -I"$PREFIX/include" -I"$PREFIX/include/SDL2" \
    -I"$d/include" -I"$d/src" -I"$d/src/codecs" -DMUSIC_WAV -DMUSIC_MP3_DRMP3 -- \
    "$d"/src/{mixer,music,effect_position,effect_stereoreverse,effects_internal,utils}.c "${codecs[@]}"
  cp "$d/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
  pc SDL2_mixer SDL2_mixer 2.6.2 "-lSDL2_mixer" "-I\${includedir}/SDL2" sdl2
}

for lib in zlib png jpeg freetype harfbuzz sqlite pugixml sdl2 sdl2_image sdl2_ttf sdl2_mixer; do
  if needs "$lib"; then
    say "building $lib"
    "build_$lib"
    done_step "$lib"
  fi
done

# Relative prefixes, so the folder can be copied from the machine cache.
sed -i "s|$PREFIX|\${pcfiledir}/../..|g" "$PREFIX"/lib/pkgconfig/*.pc
echo "$SCRIPT_KEY" > "$PREFIX/.complete"
keep_for_machine
say "done ($PREFIX)"
