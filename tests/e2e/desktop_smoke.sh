#!/usr/bin/env bash
# The desktop program in a virtual X screen: the window opens, frames are
# drawn, a click is taken, nothing named is missing, and the program leaves
# by itself with exit code 0 and its progress saved.
#   bash tests/e2e/desktop_smoke.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_smoke.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"

qm_start_x
DATA="$QM_SCRATCH/data"
LOG="$QM_SCRATCH/game.log"
qm_start_game "$BUILD" "$DATA" "$LOG" --quit-after 20

qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
sleep 1
qm_tap 512 384
sleep 1
qm_shot "$QM_SCRATCH/screen.png"
colours=$(qm_colours "$QM_SCRATCH/screen.png")
[ "$colours" -gt 16 ] || qm_fail "the screen shows $colours colours: nothing was drawn"

qm_wait_exit 90
[ "$QM_GAME_RC" = 0 ] || { cat "$LOG" >&2; qm_fail "exit code $QM_GAME_RC"; }
[ -s "$DATA/store.sqlite" ] || qm_fail "no store file after exit"
grep -q "^debug: renderer: " "$LOG" || qm_fail "no renderer line in the log"
if grep -E "^(debug|error): (missing|unreadable|malformed) " "$LOG" >&2; then
  qm_fail "assets are missing or broken (lines above)"
fi

echo "desktop smoke: window, frames ($colours colours), click, exit 0, store saved"
