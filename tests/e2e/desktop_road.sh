#!/usr/bin/env bash
# The whole road on the desktop, through real mouse clicks in a virtual X
# screen: main menu, bunch 1, level 1, the ten finds, the level-complete
# panel, next (level 2), back to level selection, home. Then the program is
# asked to leave as a desktop session would, and the store file it left is
# read with the sqlite3 tool. A screenshot of every screen is checked: drawn
# (many colours) and a new screen (most pixels changed).
#   bash tests/e2e/desktop_road.sh BUILD_DIR
# On failure the screenshots and the log are kept in BUILD_DIR/desktop_road-failed;
# with QM_ROAD_KEEP=1 they are kept in BUILD_DIR/desktop_road-shots in any case.
set -uo pipefail
BUILD=${1:?usage: desktop_road.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need sqlite3 compare identify

# Level 1's items at their catalogue positions (design frame, y up), rounded
# to whole pixels; the first five are listed first, the others take their
# slots once those are found.
LEVEL1_FIRST=("789 636" "865 178" "282 216" "844 371" "625 561")
LEVEL1_SECOND=("585 361" "947 584" "372 625" "79 300" "639 325")
# The second names show 1.2 s of game time after the first finds. The game
# clock takes at most 0.1 s from one frame, so on a slow build (sanitizers)
# game time runs behind the wall clock: leave a wide margin.
SECOND_NAMES_WAIT=4
KEEP="$BUILD/desktop_road-failed"
road_exit() {
  local rc=$?
  if [ "$rc" = 0 ] && [ "${QM_ROAD_KEEP:-}" = 1 ]; then KEEP="$BUILD/desktop_road-shots"; fi
  if { [ "$rc" != 0 ] || [ "${QM_ROAD_KEEP:-}" = 1 ]; } && [ -n "$QM_SCRATCH" ] && [ -d "$QM_SCRATCH" ]; then
    rm -rf "$KEEP"
    mkdir -p "$KEEP"
    cp "$QM_SCRATCH"/*.png "$QM_SCRATCH"/game.log "$KEEP"/ 2>/dev/null
    echo "screenshots and log kept in $KEEP" >&2
  fi
  qm_cleanup
  exit "$rc"
}

qm_start_x
trap road_exit EXIT
rm -rf "$KEEP" "$BUILD/desktop_road-shots"
DATA="$QM_SCRATCH/data"
LOG="$QM_SCRATCH/game.log"

# The same 24x24 pixels around a design point in two shots: a button that
# both screens show in the same place (and nothing drawn over it).
same_spot() {  # same_spot SHOT EARLIER_SHOT X Y WHAT
  local x=$(($3 - 12)) y=$((768 - $4 - 12)) a="$QM_SCRATCH/spot-a.png" b="$QM_SCRATCH/spot-b.png"
  convert "$QM_SCRATCH/$1" -crop "24x24+$x+$y" +repage "$a"
  convert "$QM_SCRATCH/$2" -crop "24x24+$x+$y" +repage "$b"
  [ "$(changed_share "$a" "$b" $((24 * 24)))" -lt "$STILL_SHARE" ] || qm_fail "$1 does not show $5 where $2 does"
}

# Taps a design point and waits for the next screen to come to rest.
go() {  # go X Y SHOT PREVIOUS_SHOT
  qm_tap "$1" "$2"
  settle "$QM_SCRATCH/$3" "$QM_SCRATCH/$4"
}

# The next button is a child of the level-complete board, at (550, 90) in
# the board's own coordinates; the board sits at the design centre at scale 1
# in a 1024x768 window, so a board point maps to centre + (point - size / 2).
read -r BOARD_W BOARD_H < <(identify -format '%w %h\n' "$BUILD/assets/LC_NewBoardG.png") ||
  qm_fail "cannot read the size of $BUILD/assets/LC_NewBoardG.png"
NEXT_X=$((512 + 550 - BOARD_W / 2))
NEXT_Y=$((384 + 90 - BOARD_H / 2))

# A safety net only: the program is asked to leave long before this.
qm_start_game "$BUILD" "$DATA" "$LOG" --quit-after 300
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
settle "$QM_SCRATCH/01-main.png"

go 512 322 02-bunches.png 01-main.png        # play
go 212 475 03-levels.png 02-bunches.png      # bunch 1
go 144 488 04-level1.png 03-levels.png       # level 1

for xy in "${LEVEL1_FIRST[@]}"; do
  # shellcheck disable=SC2086
  qm_tap $xy
done
sleep "$SECOND_NAMES_WAIT"
qm_shot "$QM_SCRATCH/05-level1-half.png"
for xy in "${LEVEL1_SECOND[@]}"; do
  # shellcheck disable=SC2086
  qm_tap $xy
done
qm_wait_log "$LOG" "^debug: Defalut_Level=====2$" 15
# Logged when the board has grown to full size; the stars follow.
qm_wait_log "$LOG" "^debug: 3 Star$" 15
settle "$QM_SCRATCH/06-complete.png" "$QM_SCRATCH/05-level1-half.png"

go "$NEXT_X" "$NEXT_Y" 07-level2.png 06-complete.png   # next
same_spot 07-level2.png 04-level1.png 62 722 "the play screen's back button"
go 62 722 08-levels.png 07-level2.png                  # back
same_screen 08-levels.png 03-levels.png
go 154 633 09-main.png 08-levels.png                   # home
same_screen 09-main.png 01-main.png

# What a desktop session sends a program it closes; the program treats it
# as the window being closed.
kill -TERM "$QM_GAME_PID"
qm_wait_exit 30
[ "$QM_GAME_RC" = 0 ] || { cat "$LOG" >&2; qm_fail "exit code $QM_GAME_RC"; }

if grep -E "^(debug|error): (missing|unreadable|malformed) " "$LOG" >&2; then
  qm_fail "assets are missing or broken (lines above)"
fi

STORE="$DATA/store.sqlite"
[ -s "$STORE" ] || qm_fail "no store file after exit"
[ "$(sqlite3 "$STORE" "PRAGMA integrity_check")" = ok ] || qm_fail "the store file fails its integrity check"
fails=0
stored_is() {  # stored_is KEY VALUE
  local got
  got=$(sqlite3 "$STORE" "SELECT value FROM kv WHERE key = '$1'")
  if [ "$got" != "$2" ]; then
    echo "FAIL: stored $1 is '${got}', wanted $2" >&2
    fails=$((fails + 1))
  fi
}
stored_is SCORE 1000
stored_is LVL_STAR1 3
stored_is LVL_COMPLETED1 1
stored_is DEFAULT_LEVEL 2
stored_is NHINTS 3
stored_is ISFristTime 1
[ "$fails" = 0 ] || { cat "$LOG" >&2; qm_fail "$fails stored values are wrong"; }

echo "desktop road: main menu, bunch 1, level 1 (ten finds, 3 stars), next, back, home; exit 0, store right"
