#!/usr/bin/env bash
# Two copies of the game started together on one data folder, again and
# again: on a new folder, and on one holding a played store. Whatever the
# timing, there is one store, intact, never taken for a foreign file; a copy
# that was refused said so, exited with code 3 and never opened the store;
# and every copy that ran saved its points (a find and a miss, +50), so
# nothing was lost to the other.
#   bash tests/e2e/two_copies.sh BUILD_DIR   (QM_PAIRS=N to vary, default 100)
set -uo pipefail
BUILD=${1:?usage: two_copies.sh BUILD_DIR}
BIN="$BUILD/bin/quillmere"
PAIRS=${QM_PAIRS:-100}
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 0; }
[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Play button, bunch 1, level 1, one of level 1's first items, a miss.
printf '%s\n' "1.0 tap 512 322" "2.0 tap 212 475" "3.0 tap 144 488" "4.0 tap 789 636" "5.0 tap 512 400" >"$WORK/taps"

fails=0
refused=0
both_ran=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# The folder's entries by name, as ls lists them (no dot files).
entries() { find "$1" -mindepth 1 -maxdepth 1 -name '[!.]*' -printf '%f\n' | sort; }
value() { sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = '$1'" 2>&1; }

# One pair on $DATA; $1 is the score the folder held before.
pair() {
  local before=$1 ran=0 code i
  "$BIN" --headless --quit-after 8 --script "$WORK/taps" --data-dir "$DATA" >"$WORK/a.log" 2>&1 &
  local a=$!
  "$BIN" --headless --quit-after 8 --script "$WORK/taps" --data-dir "$DATA" >"$WORK/b.log" 2>&1 &
  local b=$!
  for i in a b; do
    if [ "$i" = a ]; then wait "$a"; else wait "$b"; fi
    code=$?
    case $code in
      0) ran=$((ran + 1)) ;;
      3)
        refused=$((refused + 1))
        grep -q "the game is already running with the data folder $DATA; this copy stops and changes nothing" "$WORK/$i.log" ||
          fail "$LABEL: copy $i exited 3 without saying why: $(head -3 "$WORK/$i.log")"
        grep -q "store:" "$WORK/$i.log" && fail "$LABEL: the refused copy $i touched the store: $(grep -m2 store: "$WORK/$i.log")"
        ;;
      *) fail "$LABEL: copy $i exited $code: $(head -5 "$WORK/$i.log")" ;;
    esac
  done
  [ "$ran" = 2 ] && both_ran=$((both_ran + 1))
  [ "$ran" -ge 1 ] || fail "$LABEL: neither copy ran"
  [ "$(sqlite3 "$DATA/store.sqlite" 'PRAGMA integrity_check' 2>&1)" = ok ] || fail "$LABEL: the store is damaged or missing"
  [ "$(value SCORE)" = $((before + 50 * ran)) ] ||
    fail "$LABEL: SCORE $(value SCORE), wanted $((before + 50 * ran)) after $ran runs from $before"
  [ "$(value ISFristTime)" = 1 ] || fail "$LABEL: no first-run values"
  local stray
  stray=$(entries "$DATA" | grep -v '^store\.sqlite\(-wal\|-shm\)\?$' | grep -v '^data\.lock$')
  [ -z "$stray" ] || fail "$LABEL: unexpected files: $stray"
}

for ((n = 1; n <= PAIRS; n++)); do
  LABEL="new folder $n"
  DATA="$WORK/new$n"
  pair 0
  rm -rf "$DATA"
done

DATA="$WORK/played"
"$BIN" --headless --quit-after 1 --data-dir "$DATA" >/dev/null 2>&1
sqlite3 "$DATA/store.sqlite" "UPDATE kv SET value = 640 WHERE key = 'SCORE'; UPDATE kv SET value = 3 WHERE key = 'LVL_STAR1'"
for ((n = 1; n <= PAIRS; n++)); do
  LABEL="played folder $n"
  before=$(value SCORE)
  pair "$before"
  [ "$(value LVL_STAR1)" = 3 ] || fail "$LABEL: the stars went down to $(value LVL_STAR1)"
done

echo "two_copies: $((2 * PAIRS)) pairs, $refused copies refused, $both_ran pairs ran one after the other"
[ "$refused" -gt 0 ] || fail "no copy was ever refused: the pairs never overlapped"
[ "$fails" = 0 ] && echo "two_copies: all good"
exit $((fails > 0))
