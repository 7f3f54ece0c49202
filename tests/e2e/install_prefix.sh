#!/usr/bin/env bash
# `cmake --install --strip` into a scratch prefix, which is then moved
# elsewhere: the program (stripped), its assets under the build's data
# folder (CMAKE_INSTALL_DATADIR: share, or Debian's share/games), the desktop
# entry, the icon it names and the metainfo where desktops look
# (share/applications, share/icons, share/metainfo, whatever the data folder),
# the man page and the documentation in share/doc/quillmere, with a README
# that names no picture that is not installed. The installed program,
# started from another folder in a virtual X screen, finds its assets
# relative to itself, draws and leaves with exit code 0; the uninstall
# target then removes every file the install put in place.
#   bash tests/e2e/install_prefix.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: install_prefix.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need cmake python3 readelf

ID=com.quillmere.Quillmere
DOC=share/doc/quillmere
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
BINDIR=$(cache_value CMAKE_INSTALL_BINDIR)
DATADIR=$(cache_value CMAKE_INSTALL_DATADIR)
BINDIR=${BINDIR:-bin}
DATADIR=${DATADIR:-share}
# A packager's build leaves the licence to its own copyright file.
LICENSE=$DOC/LICENSE
[ "$(cache_value QM_INSTALL_LICENSE)" = OFF ] && LICENSE=$DOC/README.md

qm_start_x
cmake --install "$BUILD" --prefix "$QM_SCRATCH/first" --strip >"$QM_SCRATCH/install.log" 2>&1 ||
  { tail -20 "$QM_SCRATCH/install.log" >&2; qm_fail "cmake --install failed"; }
# A prefix is only a folder: nothing may depend on where it was installed.
mv "$QM_SCRATCH/first" "$QM_SCRATCH/moved"
PREFIX="$QM_SCRATCH/moved"

for f in "$BINDIR/quillmere" "$DATADIR/quillmere/assets/icons/quillmere-128.png" \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml share/man/man6/quillmere.6 \
         "$LICENSE" $DOC/README.md $DOC/THIRD_PARTY.md; do
  [ -s "$PREFIX/$f" ] || qm_fail "not installed: $f"
done
if readelf -S "$PREFIX/$BINDIR/quillmere" | grep -q '\.symtab'; then qm_fail "--strip left the symbols in"; fi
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
assert r.findtext("developer_name"), "no developer_name (appstream 0.16 reads only that)"
rel = r.findall("releases/release")
assert rel and all(x.get("version") and x.get("date") for x in rel), "a release without version or date"
assert "example" not in open(sys.argv[1]).read(), "a placeholder address"' \
  "$PREFIX/share/metainfo/$ID.metainfo.xml" "$ID" || qm_fail "the metainfo is not well formed (above)"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$QM_SCRATCH/appstream.log" 2>&1 ||
    { cat "$QM_SCRATCH/appstream.log" >&2; qm_fail "appstreamcli rejects the metainfo"; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >&2 || qm_fail "desktop-file-validate rejects the desktop entry"
fi
grep -q "^\.TH QUILLMERE 6" "$PREFIX/share/man/man6/quillmere.6" || qm_fail "the man page has no title line"
# Every picture or file the installed README links to, relative to it, is there.
python3 -c 'import os, re, sys
doc = sys.argv[1]
text = open(os.path.join(doc, "README.md")).read()
bad = [t for t in re.findall(r"\]\(([^)#\s]+)", text) if "://" not in t and not os.path.exists(os.path.join(doc, t))]
sys.exit("the installed README links to missing files: " + ", ".join(bad) if bad else 0)' "$PREFIX/$DOC" ||
  qm_fail "the installed README names files that are not installed"

version=$("$PREFIX/$BINDIR/quillmere" --version) || qm_fail "--version failed"
case "$version" in quillmere\ [0-9]*) ;; *) qm_fail "--version printed '$version'" ;; esac

# Started from another folder, as a desktop launcher would.
LOG="$QM_SCRATCH/game.log"
mkdir -p "$QM_SCRATCH/elsewhere"
cd "$QM_SCRATCH/elsewhere" || qm_fail "no scratch folder"
QM_BIN="$PREFIX/$BINDIR/quillmere" qm_start_game "$PREFIX" "$QM_SCRATCH/data" "$LOG" --quit-after 4
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
qm_wait_exit 60
[ "$QM_GAME_RC" = 0 ] || { tail -20 "$LOG" >&2; qm_fail "the installed program exited $QM_GAME_RC"; }
if grep -E "^(debug|error): (missing|unreadable|malformed) |asset folder not found" "$LOG" >&2; then
  qm_fail "the installed program misses its assets (lines above)"
fi

# Back where it was installed, the uninstall target removes it all again;
# only shared folders (the icon theme's, the man section's) may stay, empty.
cd "$QM_SCRATCH" || qm_fail "no scratch folder"
mv "$PREFIX" "$QM_SCRATCH/first"
cmake --build "$BUILD" --target uninstall >"$QM_SCRATCH/uninstall.log" 2>&1 ||
  { tail -20 "$QM_SCRATCH/uninstall.log" >&2; qm_fail "the uninstall target failed"; }
left=$(find "$QM_SCRATCH/first" -mindepth 1 \( -type f -o -type l -o -name '*quillmere*' \) | head -5)
[ -z "$left" ] || qm_fail "uninstall left: $left"
echo "install: $version from a moved prefix ($BINDIR, $DATADIR), stripped, its files in place, the game drawn and left with exit 0; uninstall removed it"
