#!/usr/bin/env bash
# The play screen of level 1 at 1x and at 2x, taken from the desktop program
# in a virtual X screen, into docs/density-1x.png and docs/density-2x.png,
# then their edge contrast side by side (bench/bench_density_sharpness).
#   bash bench/density_shots.sh BUILD_DIR [WIDTHxHEIGHT]     # default 2048x1536
# Each density gets a fresh installation and the same road (play, bunch 1,
# level 1), shot 1.5 s after the level opens, before the first tick of the
# countdown moves anything else.
set -uo pipefail
BUILD=${1:?usage: density_shots.sh BUILD_DIR [WIDTHxHEIGHT]}
BUILD=$(cd "$BUILD" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/e2e/desktop_lib.bash
source "$ROOT/tests/e2e/desktop_lib.bash"
SIZE=${2:-2048x1536}
QM_WIDTH=${SIZE%x*}
QM_HEIGHT=${SIZE#*x}
qm_start_x

for density in 1 2; do
  LOG="$QM_SCRATCH/game-$density.log"
  qm_start_game "$BUILD" "$QM_SCRATCH/data-$density" "$LOG" --density "$density" --quit-after 120
  qm_wait_window 30
  qm_wait_log "$LOG" "first frame presented" 30
  sleep 1
  for tap in "512 322" "212 475" "144 488"; do
    read -r x y <<<"$tap"
    qm_tap "$x" "$y"
    sleep 1.5
  done
  import -window "$QM_WID" "$ROOT/docs/density-${density}x.png" || qm_fail "screenshot at ${density}x failed"
  echo "density_shots: $ROOT/docs/density-${density}x.png"
  kill "$QM_GAME_PID" 2>/dev/null
  wait "$QM_GAME_PID" 2>/dev/null
  grep -q "pictures at density $density" "$LOG" || qm_fail "the game did not draw at ${density}x"
done
"$BUILD/bench/bench_density_sharpness" "$ROOT/docs/density-1x.png" "$ROOT/docs/density-2x.png"
