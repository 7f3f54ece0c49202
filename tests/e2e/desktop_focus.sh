#!/usr/bin/env bash
# A level's clock stands while another window has the focus: the read-out
# shows the same time after 4 s without the focus as just before, and runs
# on once the focus is back.
#   bash tests/e2e/desktop_focus.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_focus.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need compare xmessage

qm_start_x
LOG="$QM_SCRATCH/game.log"
qm_start_game "$BUILD" "$QM_SCRATCH/data" "$LOG" --quit-after 600
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
xdotool windowfocus --sync "$QM_WID" || qm_fail "cannot focus the window"

settle "$QM_SCRATCH/01-main.png"
qm_tap 512 322                                       # play
settle "$QM_SCRATCH/02-bunches.png" "$QM_SCRATCH/01-main.png"
qm_tap 212 475                                       # bunch 1
settle "$QM_SCRATCH/03-levels.png" "$QM_SCRATCH/02-bunches.png"
qm_tap 144 488                                       # level 1
settle "$QM_SCRATCH/04-level1.png" "$QM_SCRATCH/03-levels.png"

# The read-out, "MM:SS" at design (500, 720), as a 140x50 cut of the window.
READOUT="140x50+430+23"
readout() {  # readout OUT
  import -window "$QM_WID" -crop "$READOUT" +repage "$1" 2>/dev/null || qm_fail "no shot of the read-out"
}
same_readout() {  # same_readout A B
  [ "$(changed_share "$1" "$2" $((140 * 50)))" -lt 2 ]
}
# Waits for the read-out to show another time than in SHOT, which it then
# holds; fails after SECONDS.
next_readout() {  # next_readout SHOT SECONDS
  local now="$QM_SCRATCH/readout-now.png" deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    readout "$now"
    if ! same_readout "$now" "$1"; then mv "$now" "$1"; return 0; fi
    sleep 0.05
  done
  return 1
}

# Right after a tick, so that well under a second of game time passes
# between the shot and the focus leaving.
readout "$QM_SCRATCH/before.png"
next_readout "$QM_SCRATCH/before.png" 5 || qm_fail "the read-out does not run in the level"
# Another window takes the focus, as a player switching away would.
xmessage -name other "another window" &
OTHER=$!
other=$(timeout 10 xdotool search --sync --onlyvisible --classname '^other$' | head -n1)
[ -n "$other" ] || { kill "$OTHER"; qm_fail "the other window did not open"; }
xdotool windowfocus --sync "$other" || { kill "$OTHER"; qm_fail "cannot focus the other window"; }
qm_wait_log "$LOG" "^debug: window: focus lost$" 5
sleep 4
xdotool windowfocus --sync "$QM_WID" || { kill "$OTHER"; qm_fail "cannot focus the game again"; }
kill "$OTHER"
wait "$OTHER" 2>/dev/null
qm_wait_log "$LOG" "^debug: window: focus gained$" 5
readout "$QM_SCRATCH/after.png"
same_readout "$QM_SCRATCH/after.png" "$QM_SCRATCH/before.png" ||
  qm_fail "the read-out moved while the window had no focus"
# Focused again, the clock runs on.
next_readout "$QM_SCRATCH/after.png" 5 || qm_fail "the read-out stands after the focus came back"

kill -0 "$QM_GAME_PID" 2>/dev/null || qm_fail "the game left early"
xdotool key --clearmodifiers ctrl+q
qm_wait_exit 15
[ "$QM_GAME_RC" = 0 ] || qm_fail "exit code $QM_GAME_RC"
echo "desktop focus: the read-out stood 4 s without the focus and ran on with it"
