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
source "$ROOT/tests/e2e/desktop_lib.bash"
if [ -n "${2:-}" ]; then
  QM_WIDTH=${2%x*}
  QM_HEIGHT=${2#*x}
fi
OUT="$ROOT/docs/screenshots"
mkdir -p "$OUT"

STEPS=(
  "wait 2"
  "shot main_menu"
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
