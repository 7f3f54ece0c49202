#!/usr/bin/env bash
# Screenshots of the desktop program, taken in a virtual X screen, into
# docs/screenshots/<name>.png.
#   bash tools/screenshots.sh BUILD_DIR [WIDTHxHEIGHT]
# The road through the screens is the list of steps below: "shot NAME" saves
# the window as it is, "tap X Y" taps a design point (y up, 1024x768 frame),
# "wait SECONDS" lets animations and fades finish. Every run starts from a
# fresh installation (an empty data folder).
set -uo pipefail
BUILD=${1:?usage: screenshots.sh BUILD_DIR [WIDTHxHEIGHT]}
BUILD=$(cd "$BUILD" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/e2e/desktop_lib.bash
source "$ROOT/tests/e2e/desktop_lib.bash"
if [ -n "${2:-}" ]; then
  QM_WIDTH=${2%x*}
  QM_HEIGHT=${2#*x}
fi
OUT="$ROOT/docs/screenshots"
mkdir -p "$OUT"

# Board buttons are board-local points turned into design points: the board
# centre (512, 384) plus the local point minus half the board's size
# (setting_board.png 462x579, LC_NewBoardG.png 800x630).
STEPS=(
  "wait 2"
  "shot main_menu"
  "tap 69 633"
  "wait 1"
  "shot settings"
  "tap 729 574"
  "wait 1"
  "tap 512 322"
  "wait 1.5"
  "shot bunch_select"
  "tap 212 475"
  "wait 1.5"
  "shot level_select"
  "tap 144 488"
  "wait 1.5"
  "shot play"
  "tap 54 57"
  "wait 1"
  "shot play_hint"
  "tap 938 722"
  "wait 1"
  "shot pause"
  "tap 615 194"
  "wait 1.5"
  "tap 788 636"
  "tap 865 178"
  "tap 282 216"
  "wait 0.3"
  "shot play_find"
  "tap 843 371"
  "tap 624 561"
  "wait 1.5"
  "tap 584 360"
  "tap 946 583"
  "tap 372 624"
  "tap 79 299"
  "tap 639 324"
  "wait 4.5"
  "shot level_complete"
)

qm_start_x
LOG="$QM_SCRATCH/game.log"
qm_start_game "$BUILD" "$QM_SCRATCH/data" "$LOG" --quit-after 600
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30

for step in "${STEPS[@]}"; do
  read -r verb a b <<<"$step"
  case "$verb" in
    wait) sleep "$a" ;;
    tap) qm_tap "$a" "$b" ;;
    shot)
      import -window "$QM_WID" "$OUT/$a.png" || qm_fail "screenshot $a failed"
      echo "screenshots: $OUT/$a.png"
      ;;
    *) qm_fail "unknown step: $step" ;;
  esac
done
kill -0 "$QM_GAME_PID" 2>/dev/null || { cat "$LOG" >&2; qm_fail "the game stopped during the road"; }
