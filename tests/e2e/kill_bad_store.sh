#!/usr/bin/env bash
# Real kills while a foreign store file is being moved aside: the program
# starts on a data folder whose store.sqlite is garbage and is killed with
# SIGKILL within its first milliseconds, again and again. Whatever the
# moment, the garbage is never lost or changed: it is still store.sqlite, or
# it sits byte for byte beside a store of ours as store.sqlite.corrupt-*; and
# the store in its place, if any, is intact.
#   bash tests/e2e/kill_bad_store.sh BUILD_DIR   (QM_KILLS=N to vary)
set -uo pipefail
BUILD=${1:?usage: kill_bad_store.sh BUILD_DIR}
export QM_LOG=debug  # the checks below read the debug lines
BIN="$BUILD/bin/quillmere"
KILLS=${QM_KILLS:-60}

for tool in sqlite3 python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
head -c 5000 /dev/urandom >"$WORK/garbage"

# The store is opened in the first milliseconds of a run: kills land within
# one and a half times what a whole short run takes here (slower builds,
# such as the sanitizer one, get a wider window).
mkdir -p "$WORK/calibrate"
cp "$WORK/garbage" "$WORK/calibrate/store.sqlite"
t0=$(date +%s%N)
"$BIN" --headless --quit-after 0.05 --data-dir "$WORK/calibrate" >/dev/null 2>&1
KILL_WINDOW_US=$((($(date +%s%N) - t0) * 3 / 2 / 1000))
((KILL_WINDOW_US < 1000)) && KILL_WINDOW_US=1000
((KILL_WINDOW_US > 999999)) && KILL_WINDOW_US=999999

fails=0
# The folder's entries by name, as ls lists them (no dot files).
entries() { find "$1" -mindepth 1 -maxdepth 1 -name '[!.]*' -printf '%f\n' | sort; }
moved=0
in_place=0
rng=777
for ((i = 1; i <= KILLS; i++)); do
  DATA="$WORK/data$i"
  mkdir -p "$DATA"
  cp "$WORK/garbage" "$DATA/store.sqlite"
  rng=$(((rng * 1103515245 + 12345) % 2147483648))
  delay_us=$(((rng >> 8) % KILL_WINDOW_US))
  "$BIN" --headless --quit-after 60 --data-dir "$DATA" >"$WORK/run.log" 2>&1 &
  pid=$!
  sleep "$(printf '0.%06d' "$delay_us")"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  copies=0
  for f in "$DATA"/store.sqlite "$DATA"/store.sqlite.corrupt-*; do
    [ -f "$f" ] && cmp -s "$f" "$WORK/garbage" && copies=$((copies + 1))
  done
  if [ "$copies" != 1 ]; then
    echo "FAIL: kill $i after ${delay_us} us: $copies intact copies of the foreign file ($(entries "$DATA" | tr '\n' ' '))"
    fails=$((fails + 1))
    continue
  fi
  if cmp -s "$DATA/store.sqlite" "$WORK/garbage"; then
    in_place=$((in_place + 1))
  else
    moved=$((moved + 1))
    if [ -f "$DATA/store.sqlite" ]; then
      ok=$(sqlite3 "$DATA/store.sqlite" "PRAGMA integrity_check" 2>&1)
      [ "$ok" = ok ] || { echo "FAIL: kill $i: the new store is damaged: $ok"; fails=$((fails + 1)); }
    fi
  fi
  # The next launch finishes the job whatever state the kill left.
  "$BIN" --headless --quit-after 1 --data-dir "$DATA" >"$WORK/next.log" 2>&1 ||
    { echo "FAIL: kill $i: the next launch failed: $(head -3 "$WORK/next.log")"; fails=$((fails + 1)); }
  [ "$(sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = 'ISFristTime'" 2>&1)" = 1 ] ||
    { echo "FAIL: kill $i: no working store after the next launch"; fails=$((fails + 1)); }
  rm -rf "$DATA"
done

# A kill after every single rename of a move aside (QM_KILL_AFTER_RENAMES=N
# stops the program with SIGKILL right after the Nth one): a foreign database
# with its log and index is renamed file by file, and whatever the kill left,
# the next launch finishes the move, so the three end up together, byte for
# byte, under one name.
python3 - "$WORK/foreign" <<'EOF_PY'
import os, sqlite3, sys
os.makedirs(sys.argv[1])
c = sqlite3.connect(os.path.join(sys.argv[1], "store.sqlite"), isolation_level=None)
c.execute("PRAGMA journal_mode=WAL")
c.execute("CREATE TABLE notes(t TEXT)")
for i in range(20):
    c.execute("INSERT INTO notes VALUES(?)", ("note %d" % i,))
os._exit(0)  # no checkpoint: the log and its index stay beside the file
EOF_PY
parts=(store.sqlite store.sqlite-wal store.sqlite-shm)
for p in "${parts[@]}"; do [ -s "$WORK/foreign/$p" ] || { echo "FAIL: the foreign database has no $p to move"; exit 1; }; done
for n in 1 2 3; do
  DATA="$WORK/renames$n"
  cp -r "$WORK/foreign" "$DATA"
  (QM_KILL_AFTER_RENAMES=$n exec "$BIN" --headless --quit-after 1 --data-dir "$DATA") >"$WORK/run.log" 2>&1
  got=$?
  [ "$got" = 137 ] || { echo "FAIL: rename $n: the program was not stopped there (exit $got)"; fails=$((fails + 1)); }
  [ -f "$DATA/store.sqlite.moving" ] || { echo "FAIL: rename $n: no note of the move under way"; fails=$((fails + 1)); }
  "$BIN" --headless --quit-after 1 --data-dir "$DATA" >"$WORK/next.log" 2>&1
  grep -q "store: finished moving a bad store aside" "$WORK/next.log" ||
    { echo "FAIL: rename $n: the next launch did not say it finished the move"; fails=$((fails + 1)); }
  aside=$(entries "$DATA" | grep '^store\.sqlite\.corrupt-[0-9TZ-]*$' | head -1)
  for p in "${parts[@]}"; do
    cmp -s "$WORK/foreign/$p" "$DATA/$aside${p#store.sqlite}" ||
      { echo "FAIL: rename $n: $p is not kept byte for byte as $aside${p#store.sqlite} ($(entries "$DATA" | tr '\n' ' '))"; fails=$((fails + 1)); }
  done
  [ ! -e "$DATA/store.sqlite.moving" ] || { echo "FAIL: rename $n: the note of the move stayed"; fails=$((fails + 1)); }
  [ "$(sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = 'ISFristTime'" 2>&1)" = 1 ] ||
    { echo "FAIL: rename $n: no working store after the move"; fails=$((fails + 1)); }
done

echo "kill_bad_store: $KILLS kills within $((KILL_WINDOW_US / 1000)) ms, foreign file still in place $in_place times, moved aside $moved times; a kill after each of the 3 renames"
if [ "$in_place" = 0 ] || [ "$moved" = 0 ]; then
  echo "NOTE: the kills did not land on both sides of the move; the window may need tuning for this machine"
fi
[ "$fails" = 0 ] && echo "kill_bad_store: all good"
exit $((fails > 0))
