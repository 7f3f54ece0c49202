#!/usr/bin/env bash
# Hiding the window sends the game to the background, where its clock stands
# still; showing it again brings it back. The game is hidden for 4 s of a
# 5 s (game time) run, so it must leave about 4 s later than it would have,
# and still cleanly.
#   bash tests/e2e/desktop_lifecycle.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_lifecycle.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"

qm_start_x
LOG="$QM_SCRATCH/game.log"
qm_start_game "$BUILD" "$QM_SCRATCH/data" "$LOG" --quit-after 5
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
xdotool windowunmap --sync "$QM_WID"
sleep 4
kill -0 "$QM_GAME_PID" 2>/dev/null || qm_fail "the game left while in the background"
xdotool windowmap --sync "$QM_WID"
qm_wait_exit 60
ms=$(qm_elapsed_ms)
[ "$QM_GAME_RC" = 0 ] || { cat "$LOG" >&2; qm_fail "exit code $QM_GAME_RC"; }
[ "$ms" -ge 8500 ] || qm_fail "left after ${ms} ms: the clock ran on in the background"
[ "$ms" -le 30000 ] || qm_fail "left after ${ms} ms: coming back did not restart the clock"
echo "desktop lifecycle: hidden 4 s, left after ${ms} ms with exit 0"
