#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, which is then moved elsewhere: the
# program, its assets under the data folder, the desktop entry and the icon it
# names, the metainfo, the man page and the licence are in place, and the
# installed program, started from another folder in a virtual X screen,
# finds its assets relative to itself, draws and leaves with exit code 0.
#   bash tests/e2e/install_prefix.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: install_prefix.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need cmake python3

qm_start_x
cmake --install "$BUILD" --prefix "$QM_SCRATCH/first" >"$QM_SCRATCH/install.log" 2>&1 ||
  { tail -20 "$QM_SCRATCH/install.log" >&2; qm_fail "cmake --install failed"; }
# A prefix is only a folder: nothing may depend on where it was installed.
mv "$QM_SCRATCH/first" "$QM_SCRATCH/moved"
PREFIX="$QM_SCRATCH/moved"

ID=com.quillmere.Quillmere
for f in bin/quillmere share/quillmere/assets/icons/quillmere-128.png \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml share/man/man6/quillmere.6 \
         share/doc/Quillmere/LICENSE; do
  [ -s "$PREFIX/$f" ] || qm_fail "not installed: $f"
done
for size in 16 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
    qm_fail "no ${size}x${size} icon at $icon"
done
desktop="$PREFIX/share/applications/$ID.desktop"
grep -qx "Exec=quillmere" "$desktop" || qm_fail "the desktop entry does not start quillmere"
grep -qx "Icon=$ID" "$desktop" || qm_fail "the desktop entry names another icon than the installed one"
python3 -c 'import sys, xml.etree.ElementTree as T
r = T.parse(sys.argv[1]).getroot()
assert r.tag == "component" and r.findtext("id") == sys.argv[2], "wrong component"
assert r.find("screenshots/screenshot/image") is not None, "no screenshot"' \
  "$PREFIX/share/metainfo/$ID.metainfo.xml" "$ID" || qm_fail "the metainfo is not well formed"
grep -q "^\.TH QUILLMERE 6" "$PREFIX/share/man/man6/quillmere.6" || qm_fail "the man page has no title line"

version=$("$PREFIX/bin/quillmere" --version) || qm_fail "--version failed"
case "$version" in quillmere\ [0-9]*) ;; *) qm_fail "--version printed '$version'" ;; esac

# Started from another folder, as a desktop launcher would.
LOG="$QM_SCRATCH/game.log"
mkdir -p "$QM_SCRATCH/elsewhere"
cd "$QM_SCRATCH/elsewhere" || qm_fail "no scratch folder"
qm_start_game "$PREFIX" "$QM_SCRATCH/data" "$LOG" --quit-after 4
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
qm_wait_exit 60
[ "$QM_GAME_RC" = 0 ] || { tail -20 "$LOG" >&2; qm_fail "the installed program exited $QM_GAME_RC"; }
if grep -E "^(debug|error): (missing|unreadable|malformed) |asset folder not found" "$LOG" >&2; then
  qm_fail "the installed program misses its assets (lines above)"
fi
echo "install: $version from a moved prefix, its files in place, the game drawn and left with exit 0"
