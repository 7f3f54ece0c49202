#!/usr/bin/env bash
# The man page and --help list the same options, each with the same value,
# and the same exit codes (both are made from game/desktop/option_table.cpp; a
# hand-edited page or a broken generator shows here), and mandoc finds
# nothing to warn about where it is installed.
#   bash tests/packaging/man_page.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: man_page.sh BUILD_DIR}
BIN="$BUILD/bin/quillmere"
PAGE="$BUILD/packaging/quillmere.6"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$BIN" ] || fail "$BIN not built"
[ -s "$PAGE" ] || fail "$PAGE not built"

"$BIN" --help >"$WORK/help" || fail "--help exited $?"
# --help: "  --name VALUE   text" rows, then "Exit codes:" and "  N   text" rows.
sed -n '/^Exit codes:/q; s/^  \(--[a-z-]*\)\( [^ ]\+\)\?\( .*\)\?$/\1\2/p' "$WORK/help" | sort >"$WORK/help.options"
sed -n '/^Exit codes:/,$ s/^  \([0-9]\+\) .*/\1/p' "$WORK/help" | sort >"$WORK/help.codes"
# The page: ".B \-\-name" or ".BI \-\-name \" VALUE\"" under OPTIONS, ".B N" under EXIT STATUS.
section() { awk -v s="$1" '/^\.SH / { on = ($0 == ".SH " s); next } on' "$PAGE"; }
section OPTIONS | sed -n 's/^\.BI\? \(\\-\\-[a-z\\-]*\)\( "\)\? *\([^"]*\)"\?$/\1 \3/p' |
  sed 's/\\-/-/g; s/ *$//' | sort >"$WORK/page.options"
section "EXIT STATUS" | sed -n 's/^\.B \([0-9]\+\)$/\1/p' | sort >"$WORK/page.codes"

[ -s "$WORK/help.options" ] || fail "no options read from --help"
diff -u "$WORK/help.options" "$WORK/page.options" >&2 || fail "the man page's options differ from --help (above)"
diff -u "$WORK/help.codes" "$WORK/page.codes" >&2 || fail "the man page's exit codes differ from --help (above)"
if command -v mandoc >/dev/null; then
  mandoc -T lint -W warning "$PAGE" >&2 || fail "mandoc -T lint warns about the man page (above)"
fi
echo "man page: $(wc -l <"$WORK/page.options") options and exit codes $(tr '\n' ' ' <"$WORK/page.codes")as --help lists them"
