#!/usr/bin/env bash
# The desktop program from the outside: --help, refused options, a missing
# asset folder, a headless first and second run, a store that cannot be
# written, a store file that is not ours, and the options that reach the
# connectivity stand-in, the simulated ad networks and reduced motion
# (option and settings.ini); quiet logs by default, --version, and the error
# without a display. Usage: app_cli.sh BUILD_DIR
set -u
BUILD=${1:?build folder}
export QM_LOG=debug  # the checks below read the debug lines
BIN="$BUILD/bin/quillmere"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# The folder's entries by name, as ls lists them (no dot files).
entries() { find "$1" -mindepth 1 -maxdepth 1 -name '[!.]*' -printf '%f\n' | sort; }

run() {  # run EXPECTED_CODE ARGS... ; output in $WORK/out
    local want=$1; shift
    "$BIN" "$@" >"$WORK/out" 2>&1
    local got=$?
    [ "$got" = "$want" ] || fail "quillmere $* exited $got, wanted $want: $(head -3 "$WORK/out")"
}
rows() { sqlite3 "$1/store.sqlite" "$2"; }

[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }

run 0 --help
grep -q -- "--quit-after SECONDS" "$WORK/out" || fail "--help does not list --quit-after"

run 2 --size 12
grep -q -- "--size" "$WORK/out" || fail "bad --size not named"
run 2 --no-such-option
run 2 --headless
run 2 --ads "admob=sometimes" --headless --quit-after 1

run 1 --assets "$WORK/missing-assets" --headless --quit-after 1
grep -q "missing-assets" "$WORK/out" || fail "missing asset folder not named"

# First run writes the defaults; the second changes nothing.
DATA="$WORK/data"
run 0 --headless --quit-after 2 --data-dir "$DATA"
[ "$(rows "$DATA" "SELECT count(*) FROM kv")" = 109 ] || fail "first run did not write the 109 keys"
[ "$(rows "$DATA" "SELECT value FROM kv WHERE key = 'NHINTS'")" = 3 ] || fail "first run hints not 3"
sqlite3 "$DATA/store.sqlite" "UPDATE kv SET value = 640 WHERE key = 'SCORE'"
run 0 --headless --quit-after 1 --data-dir "$DATA"
[ "$(rows "$DATA" "SELECT value FROM kv WHERE key = 'SCORE'")" = 640 ] || fail "second run reset the score"

# A data folder that cannot exist (under a file): the game still runs.
echo "a file" >"$WORK/blocker"
run 0 --headless --quit-after 1 --data-dir "$WORK/blocker/data"
grep -q "cannot save" "$WORK/out" || fail "unwritable folder not reported"

# A store file that is not ours is moved aside and a fresh store starts.
BAD="$WORK/bad"
mkdir -p "$BAD"
head -c 3000 /dev/urandom >"$BAD/store.sqlite"
cp "$BAD/store.sqlite" "$WORK/bad-copy"
run 0 --headless --quit-after 1 --data-dir "$BAD"
aside=$(entries "$BAD" | grep '^store\.sqlite\.corrupt-' | head -1)
[ -n "$aside" ] || fail "bad store not moved aside"
[ -n "$aside" ] && { cmp -s "$BAD/$aside" "$WORK/bad-copy" || fail "bad store changed when moved"; }
[ "$(rows "$BAD" "SELECT value FROM kv WHERE key = 'ISFristTime'")" = 1 ] || fail "no fresh store after a bad one"

# The options reach the desktop stand-ins: connectivity for the menu's reward
# button (tapped at its place on a 1024x768 screen) and the simulated networks.
printf '1.0 tap 73 509\n' >"$WORK/reward.txt"
run 0 --headless --quit-after 2 --data-dir "$WORK/net" --script "$WORK/reward.txt" --offline
grep -q "is connected: 0" "$WORK/out" || fail "--offline did not reach the connectivity check"
run 0 --headless --quit-after 2 --data-dir "$WORK/net" --script "$WORK/reward.txt" --online
grep -q "is connected: 1" "$WORK/out" || fail "--online did not reach the connectivity check"
run 0 --headless --quit-after 3 --data-dir "$WORK/net" --ads all=none
grep -q "admob: .*(0 filled" "$WORK/out" || fail "--ads did not reach the simulated networks"

# Reduced motion reaches the game from the option and from settings.ini.
run 0 --headless --quit-after 1 --data-dir "$WORK/motion"
grep -q "reduced motion: on" "$WORK/out" && fail "reduced motion on without being asked for"
run 0 --headless --quit-after 1 --data-dir "$WORK/motion" --reduced-motion
grep -q "reduced motion: on" "$WORK/out" || fail "--reduced-motion did not reach the game"
printf 'reduced_motion = yes\n' >"$WORK/motion/settings.ini"
run 0 --headless --quit-after 1 --data-dir "$WORK/motion"
grep -q "reduced motion: on" "$WORK/out" || fail "reduced_motion in settings.ini did not reach the game"

# Quiet by default: the start-up line and no debug lines (ad statistics
# included); --verbose turns them on.
QUIET_ENV=(env -u QM_LOG)
"${QUIET_ENV[@]}" "$BIN" --headless --quit-after 3 --data-dir "$WORK/quiet" >"$WORK/out" 2>&1 ||
    fail "a quiet run failed: $(head -3 "$WORK/out")"
grep -q "^main: Quillmere starting" "$WORK/out" || fail "no start-up line by default"
grep -q "^debug:" "$WORK/out" && fail "debug lines by default: $(grep -m1 '^debug:' "$WORK/out")"
"${QUIET_ENV[@]}" "$BIN" --headless --quit-after 3 --data-dir "$WORK/quiet" --verbose >"$WORK/out" 2>&1
grep -q "^debug: admob: .* loads" "$WORK/out" || fail "--verbose shows no ad statistics"

run 0 --version
grep -qE "^quillmere [0-9]+\.[0-9]+\.[0-9]+$" "$WORK/out" || fail "--version printed: $(head -1 "$WORK/out")"

# No display: a clear error and exit 1, not an invisible window; a video
# driver named on purpose is still used. The software renderer, as in the
# other desktop checks: the GL drivers SDL would load and unload again leave
# leak reports under the sanitizers that name no library to suppress.
NO_DISPLAY=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software)
"${NO_DISPLAY[@]}" "$BIN" --quit-after 1 --data-dir "$WORK/nodisplay" >"$WORK/out" 2>&1
rc=$?
[ "$rc" = 1 ] || fail "without a display the game exited $rc, not 1"
grep -q "^error: no display: .*--headless --quit-after SECONDS$" "$WORK/out" ||
    fail "without a display: $(tail -2 "$WORK/out")"
grep -q "Quillmere starting" "$WORK/out" && fail "a start-up line for a window that never opened"
# A display that cannot be reached is the same error, whatever DISPLAY holds:
# SDL's fall-back to a driver that shows nothing once ran an invisible game
# for ever. Each under a time limit.
for display in :549 nosuchhost:0 garbage; do
  "${NO_DISPLAY[@]}" DISPLAY="$display" timeout 20 "$BIN" --data-dir "$WORK/nodisplay" >"$WORK/out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "DISPLAY=$display: the game exited $rc, not 1 (124: still running after 20 s)"
  grep -q "^error: cannot open the display $display.*--headless --quit-after SECONDS$" "$WORK/out" ||
    fail "DISPLAY=$display: $(tail -2 "$WORK/out")"
  grep -q "Quillmere starting" "$WORK/out" && fail "DISPLAY=$display: a start-up line for a window that never opened"
done
"${NO_DISPLAY[@]}" SDL_VIDEODRIVER=offscreen "$BIN" --quit-after 1 --data-dir "$WORK/nodisplay" >"$WORK/out" 2>&1 ||
    fail "SDL_VIDEODRIVER=offscreen without a display did not run: $(tail -2 "$WORK/out")"

[ "$fails" = 0 ] && echo "app_cli: all good"
exit $((fails > 0))
