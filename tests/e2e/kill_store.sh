#!/usr/bin/env bash
# Real kills: the headless program plays (menus, then level after level:
# finds, misses, hints, completions, stars) and is killed with SIGKILL at a random moment,
# again and again on the same data folder. After every kill the store file
# passes SQLite's integrity check, was never taken for a foreign file, and
# holds every value the program had logged as flushed (QM_LOG_FLUSH=1 logs a
# line per flush once it is on disk): at most the one flush that was under way
# may be missing from the log, never from the file.
#   bash tests/e2e/kill_store.sh BUILD_DIR   (QM_KILLS=N, QM_KILL_SEED=S to vary)
set -uo pipefail
BUILD=${1:?usage: kill_store.sh BUILD_DIR}
export QM_LOG=debug  # the checks below read the debug lines
BIN="$BUILD/bin/quillmere"
KILLS=${QM_KILLS:-200}
SEED=${QM_KILL_SEED:-4242}
# Kills land uniformly in this many milliseconds after the start; a run lasts
# longer than that (its script taps every 0.3 game seconds for an hour).
KILL_WINDOW_MS=300

for tool in sqlite3 python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }
[ -f "$BUILD/assets/LC_NewBoardG.png" ] || { echo "FAIL: $BUILD/assets not built"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
SCRIPT="$WORK/taps"

# Taps in design points (y up; the 1024x768 screen is the design frame): play,
# bunch 1, level 1, then level after level: its ten items in their order
# (from the level catalogue), the hint button and the hint shop's close
# button (the shop opens once the hints are spent), a miss on an empty
# spot, and once the level-complete board has grown its next button. Never
# a tap where the board keeps its gift: the gift's video would take every
# later tap, and the run would stop saving.
SRC=$(cd "$(dirname "$0")/../.." && pwd)
python3 - "$BUILD/assets" "$SRC/game/levels/level_catalogue.cpp" "$SCRIPT" <<'EOF'
import re, struct, sys
assets, catalogue, out = sys.argv[1:4]
def size(name):
    with open(f"{assets}/{name}", "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])
def on_board(board, x, y):  # a board's own point on the screen: boards sit at the centre
    w, h = size(board)
    return 512 + x - w // 2, 384 + y - h // 2
next_btn = on_board("LC_NewBoardG.png", 550, 90)
shop_close = on_board("Play_Shop_Bord.png", 438, 530)
hint, miss = (54, 57), (512, 740)
levels = []
for block in re.findall(r"\{\d+,\s*\{(.*?)\}\}", open(catalogue).read(), re.S):
    items = re.findall(r'\{"[^"]*", ([0-9.]+), ([0-9.]+), (?:true|false)', block)
    levels.append([(round(float(x)), round(float(y))) for x, y in items])
assert len(levels) == 50 and all(len(l) == 10 for l in levels), "level catalogue not understood"
lines = ["1.0 tap 512 322", "2.0 tap 212 475", "3.0 tap 144 488"]
t = 4.0
def tap(p, gap=0.3):
    global t
    lines.append(f"{t:.2f} tap {p[0]} {p[1]}")
    t += gap
while t < 3600:
    for items in levels:
        tap(hint)
        tap(shop_close, 0.8)  # the shop shrinks away before the next tap counts
        tap(miss)
        for p in items[:-1]:
            tap(p)
        tap(items[-1], 4.5)  # the panel opens 1.9 s later, its board grows for 0.5 s
        tap(next_btn, 2.0)   # the fade into the next level
open(out, "w").write("\n".join(lines) + "\n")
EOF

# Checks one kill: the file against the state before the run plus the
# flushes the run logged. Prints the new state (key=value lines) on success.
cat >"$WORK/check.py" <<'EOF'
import sys
before_path, log_path, dump_path = sys.argv[1:4]

def read_state(path):
    state = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        if "|" in line:
            k, v = line.rstrip("\n").split("|", 1)
            state[k] = int(v)
    return state

expected = read_state(before_path)
# Only whole lines: a line cut by the kill belongs to a flush that was done,
# and is treated like one not yet logged.
text = open(log_path, encoding="utf-8", errors="replace").read()
for line in text.split("\n")[:-1]:
    if line.startswith("debug: store: flushed"):
        for item in line.split()[3:]:
            k, v = item.split("=", 1)
            expected[k] = int(v)
actual = read_state(dump_path)

problems = []
lost = [k for k in expected if k not in actual]
if lost:
    problems.append("keys flushed but missing: " + ", ".join(sorted(lost)[:5]))
changed = sorted(k for k in actual if expected.get(k) != actual[k])
if not expected:
    # Before the first flush is logged: nothing, or the whole first-run batch.
    if actual and len(actual) != 109:
        problems.append(f"a first run half stored: {len(actual)} keys")
elif len(changed) == 2 and changed[0] == "DEFAULT_LEVEL" and changed[1].startswith("LVL_COMPLETED"):
    pass  # a completion and its raised default level are one commit
elif len(changed) > 1:
    problems.append("more than the one unlogged flush differs: " +
                    ", ".join(f"{k} {expected.get(k)}->{actual[k]}" for k in changed[:5]))
elif changed:
    k = changed[0]
    d = actual[k] - expected.get(k, 0)
    if (k == "SCORE" and d not in (100, -50)) or (k == "NHINTS" and d not in (1, -1)):
        problems.append(f"{k} moved by {d} in one flush ({expected.get(k)} -> {actual[k]})")
if problems:
    print("; ".join(problems))
    sys.exit(1)
EOF

fails=0
kills=0
flushes=0
furthest=1
rng=$SEED
: >"$WORK/state"
start=$SECONDS
for ((i = 1; i <= KILLS; i++)); do
  rng=$(((rng * 1103515245 + 12345) % 2147483648))
  delay_ms=$(((rng >> 8) % KILL_WINDOW_MS))
  if ((i % 25 == 1)); then
    # Now and then a fresh install, so kills also land in the first-run batch.
    rm -rf "$DATA"
    : >"$WORK/state"
  fi
  QM_LOG_FLUSH=1 "$BIN" --headless --quit-after 3600 --script "$SCRIPT" --data-dir "$DATA" \
    >"$WORK/run.log" 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  if kill -KILL "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
  wait "$pid" 2>/dev/null
  flushes=$((flushes + $(grep -c '^debug: store: flushed' "$WORK/run.log")))

  if grep -q "is not a store\|cannot be written" "$WORK/run.log"; then
    echo "FAIL: kill $i: the program refused its own store: $(grep -m1 'is not a store\|cannot be written' "$WORK/run.log")"
    fails=$((fails + 1))
  fi
  if find "$DATA" -maxdepth 1 -name '[!.]*.corrupt-*' 2>/dev/null | grep -q .; then
    echo "FAIL: kill $i: a store file was moved aside: $(ls "$DATA")"
    fails=$((fails + 1))
    break
  fi
  [ -f "$DATA/store.sqlite" ] || continue  # killed before the store existed
  sqlite3 "$DATA/store.sqlite" "PRAGMA integrity_check; SELECT key, value FROM kv" >"$WORK/dump" 2>&1
  ok=$(head -1 "$WORK/dump")
  if [ "$ok" != ok ]; then
    echo "FAIL: kill $i after ${delay_ms} ms: integrity_check says: $ok"
    fails=$((fails + 1))
    break
  fi
  if ! why=$(python3 "$WORK/check.py" "$WORK/state" "$WORK/run.log" "$WORK/dump"); then
    echo "FAIL: kill $i after ${delay_ms} ms: $why"
    fails=$((fails + 1))
    break
  fi
  cp "$WORK/dump" "$WORK/state"
  level=$(sed -n 's/^DEFAULT_LEVEL|//p' "$WORK/dump")
  [ "${level:-1}" -gt "$furthest" ] && furthest=$level
done

score=$(sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = 'SCORE'" 2>/dev/null)
echo "kill_store: $kills kills of $KILLS runs, $flushes flushes logged, final SCORE ${score:-none}," \
  "furthest level $furthest, $((SECONDS - start)) s"
# The script must play on through levels, or the kills test only the first
# (how far a killed run gets depends on the machine's speed; two minutes of
# game time unkilled do not: they complete ten levels).
rm -rf "$WORK/through"
"$BIN" --headless --quit-after 120 --script "$SCRIPT" --data-dir "$WORK/through" >"$WORK/through.log" 2>&1
through=$(sqlite3 "$WORK/through/store.sqlite" "SELECT value FROM kv WHERE key = 'DEFAULT_LEVEL'" 2>/dev/null)
if [ "${through:-1}" -lt 11 ]; then
  echo "FAIL: two minutes of the script reach level ${through:-1}, not 11: it no longer plays through levels"
  fails=$((fails + 1))
fi
if [ "$flushes" -lt "$KILLS" ]; then
  echo "FAIL: only $flushes flushes in $KILLS runs: the kills did not land while the game was saving"
  fails=$((fails + 1))
fi
[ "$fails" = 0 ] && echo "kill_store: all good"
exit $((fails > 0))
