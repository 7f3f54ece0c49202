#!/usr/bin/env bash
# Builds the Debian package (debian/) with dpkg-buildpackage -us -uc -b from
# a copy of the working tree (its tracked and new files, not the build
# folders) with the game font's npm package beside it, so the package build
# needs no network and leaves the source folder as it was; then lintian
# checks the result at its default level. Run by `make deb`, after
# tools/install-deps.sh has installed the build dependencies and the font.
#   tools/make-deb.sh OUT_DIR [JOBS]     -> OUT_DIR/quillmere_<version>_<arch>.deb
set -euo pipefail
OUT=${1:?usage: make-deb.sh OUT_DIR [JOBS]}
JOBS=${2:-$(nproc)}
cd "$(dirname "$0")/.."
die() { echo "make-deb: $*" >&2; exit 1; }
for tool in git dpkg-buildpackage dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/install-deps.sh deb)"
done
FONT=node_modules/@fontsource/wendy-one
[ -d "$FONT" ] || die "$FONT is missing (tools/install-deps.sh run fetches it)"

mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SRC="$OUT/src"
rm -rf "$SRC"
mkdir -p "$SRC"
{
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    # A file deleted in the working tree but still tracked is not copied.
    [ -e "$f" ] && printf '%s\0' "$f"
  done
  find "$FONT" -print0
} | tar --null --no-recursion -T - -cf - | tar -xf - -C "$SRC"

VERSION=$(dpkg-parsechangelog -l debian/changelog -S Version)
ARCH=$(dpkg --print-architecture)
DEB="$OUT/quillmere_${VERSION}_${ARCH}.deb"
rm -f "$OUT"/quillmere_"${VERSION}"_* "$OUT"/quillmere-dbgsym_"${VERSION}"_*
LOG="$OUT/dpkg-buildpackage.log"
echo "make-deb: dpkg-buildpackage -us -uc -b (log: $LOG)"
if ! (cd "$SRC" && DEB_BUILD_OPTIONS="parallel=$JOBS" dpkg-buildpackage -us -uc -b) >"$LOG" 2>&1; then
  tail -n 40 "$LOG" >&2
  die "dpkg-buildpackage failed (log: $LOG)"
fi
[ -s "$DEB" ] || die "dpkg-buildpackage made no $DEB"
echo "make-deb: $DEB ($(du -k "$DEB" | cut -f1) KiB)"
if command -v lintian >/dev/null; then
  # The default level: errors and warnings fail the build. The package a
  # player installs, with its overrides (debian/quillmere.lintian-overrides:
  # the maintainer's address takes no mail); the .changes file, which has
  # no overrides, would repeat that one finding.
  lintian --fail-on error,warning "$DEB" || die "lintian found errors or warnings (above)"
  echo "make-deb: lintian clean"
else
  echo "make-deb: lintian is not installed; not checked"
fi
