#!/usr/bin/env bash
# The desktop program with broken assets: a missing picture, a picture cut
# short, no music, no click sound and no font. Each is named in the log, the
# rest of the screen still draws, taps still work, and the program leaves
# normally with its progress saved.
#   bash tests/e2e/desktop_missing_assets.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_missing_assets.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
[ -d "$BUILD/assets" ] || qm_fail "no asset folder in $BUILD"

qm_start_x
ASSETS="$QM_SCRATCH/assets"
cp -as "$BUILD/assets" "$ASSETS"  # a folder of links: cheap, and the build stays untouched
rm -f "$ASSETS/Main_Title.png" "$ASSETS/BG_Sound.mp3" "$ASSETS/click.mp3" "$ASSETS/fonts/WendyOne-Regular.ttf"
rm -f "$ASSETS/Main_Play.png"
head -c 60 "$BUILD/assets/Main_Play.png" >"$ASSETS/Main_Play.png"

DATA="$QM_SCRATCH/data"
LOG="$QM_SCRATCH/game.log"
qm_start_game "$BUILD" "$DATA" "$LOG" --assets "$ASSETS" --quit-after 8
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
sleep 1
qm_tap 80 640   # the settings button: a click sound is asked for
sleep 1
qm_shot "$QM_SCRATCH/screen.png"
colours=$(qm_colours "$QM_SCRATCH/screen.png")
[ "$colours" -gt 16 ] || qm_fail "the screen shows $colours colours: the rest did not draw"

qm_wait_exit 60
[ "$QM_GAME_RC" = 0 ] || { cat "$LOG" >&2; qm_fail "exit code $QM_GAME_RC"; }
[ -s "$DATA/store.sqlite" ] || qm_fail "no store file after exit"
for name in Main_Title.png Main_Play.png BG_Sound.mp3 click.mp3 fonts/WendyOne-Regular.ttf; do
  n=$(grep -c -- "$name" "$LOG")
  [ "$n" -ge 1 ] || { cat "$LOG" >&2; qm_fail "$name is not named in the log"; }
  [ "$n" -le 2 ] || { cat "$LOG" >&2; qm_fail "$name is named $n times: it should be reported once"; }
done
echo "desktop missing assets: each named, screen drawn ($colours colours), exit 0"
