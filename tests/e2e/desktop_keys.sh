#!/usr/bin/env bash
# The keys press the buttons on screen, through real key presses in a virtual
# X screen: Escape closes the settings popup, goes back from the level
# selection, closes the pause panel and goes back from the play screen;
# Space and P pause and resume; Enter presses Play, Tab walks the focus ring
# to level 1 and Enter opens it, H spends a hint; Ctrl+Q quits at once with
# the progress of the attempt in the store (read with the sqlite3 tool).
#   bash tests/e2e/desktop_keys.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_keys.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need sqlite3 compare

qm_start_x
DATA="$QM_SCRATCH/data"
LOG="$QM_SCRATCH/game.log"
# Far beyond the run: Ctrl+Q must end it.
qm_start_game "$BUILD" "$DATA" "$LOG" --quit-after 600
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
xdotool windowfocus --sync "$QM_WID" || qm_fail "cannot focus the window"

key() { xdotool key --clearmodifiers "$1"; }
# A shot of the screen after KEY, which must be a new still screen.
key_to() {  # key_to KEY SHOT PREVIOUS_SHOT
  key "$1"
  settle "$QM_SCRATCH/$2" "$QM_SCRATCH/$3"
}
tap_to() {  # tap_to X Y SHOT PREVIOUS_SHOT
  qm_tap "$1" "$2"
  settle "$QM_SCRATCH/$3" "$QM_SCRATCH/$4"
}

settle "$QM_SCRATCH/01-main.png"
tap_to 69 633 02-settings.png 01-main.png          # the settings button
key_to Escape 03-main.png 02-settings.png
same_screen 03-main.png 01-main.png

key_to Return 04-bunches.png 03-main.png           # Enter: the Play button
tap_to 212 475 05-levels.png 04-bunches.png         # bunch 1
key_to Escape 06-bunches.png 05-levels.png          # the back button's way
same_screen 06-bunches.png 04-bunches.png

tap_to 212 475 07-levels.png 06-bunches.png
tap_to 144 488 08-level1.png 07-levels.png          # level 1
key_to space 09-pause.png 08-level1.png
key_to Escape 10-level1.png 09-pause.png            # as the close button
same_screen 10-level1.png 08-level1.png
key_to p 11-pause.png 10-level1.png
same_screen 11-pause.png 09-pause.png
key_to p 12-level1.png 11-pause.png                 # resume
same_screen 12-level1.png 08-level1.png
key_to Escape 13-levels.png 12-level1.png           # the play screen's back button
same_screen 13-levels.png 07-levels.png

# The ring over back, home, music, then level 1; Enter opens it; H marks
# an item (a hint spent). A find (+100 once its pop-up lands), then Ctrl+Q.
for _ in 1 2 3 4; do key Tab; done
settle "$QM_SCRATCH/13b-ring.png"  # the ring moves a few pixels only: no new screen
key_to Return 14-level1.png 13-levels.png
key h
qm_wait_log "$LOG" "store: flushed.* NHINTS=2" 15
qm_tap 789 636
qm_wait_log "$LOG" "store: flushed.* SCORE=100" 15
key ctrl+q
qm_wait_exit 15
[ "$QM_GAME_RC" = 0 ] || { tail -20 "$LOG" >&2; qm_fail "Ctrl+Q: exit code $QM_GAME_RC"; }
score=$(sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = 'SCORE'") ||
  qm_fail "cannot read the store"
[ "$score" = 100 ] || qm_fail "after Ctrl+Q the store holds SCORE=$score, not 100"
hints=$(sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = 'NHINTS'")
[ "$hints" = 2 ] || qm_fail "after H the store holds NHINTS=$hints, not 2"
[ "$(sqlite3 "$DATA/store.sqlite" "PRAGMA integrity_check")" = ok ] || qm_fail "the store fails its integrity check"
echo "desktop keys: Escape, Space, P, Enter, Tab and H pressed their buttons; Ctrl+Q left with SCORE=100 saved"
