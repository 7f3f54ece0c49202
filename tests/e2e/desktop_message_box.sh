#!/usr/bin/env bash
# A real message box does not stop the game: offline, the main menu's reward
# button shows "Please Connect to Internet" in a native box, the line goes to
# the log, the box's window appears, and the game keeps running behind it and
# leaves on time with the box still open (the box, shown by a process of its
# own, goes when its user answers it, or here with the virtual screen).
#   bash tests/e2e/desktop_message_box.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_message_box.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"

qm_start_x
LOG="$QM_SCRATCH/game.log"
QM_BOXES=show qm_start_game "$BUILD" "$QM_SCRATCH/data" "$LOG" --offline --quit-after 6
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
sleep 0.5
qm_tap 73 509  # the reward button
qm_wait_log "$LOG" "message box: Connect: Please Connect to Internet" 10
found=""
for _ in $(seq 1 50); do
  if xwininfo -root -tree | grep -q '"Connect"'; then found=1; break; fi
  sleep 0.2
done
[ -n "$found" ] || qm_fail "no message box window titled Connect"
qm_wait_exit 60
ms=$(qm_elapsed_ms)
[ "$QM_GAME_RC" = 0 ] || { cat "$LOG" >&2; qm_fail "exit code $QM_GAME_RC"; }
[ "$ms" -le 20000 ] || qm_fail "left after ${ms} ms: the box held the game up"
echo "desktop message box: shown, logged, game went on and left after ${ms} ms"
