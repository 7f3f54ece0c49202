#!/usr/bin/env bash
# Zoom and pan on the play screen with a real mouse and keys in a virtual X
# screen: the wheel zooms about the cursor (the picture point under it stays
# put), a right-button drag pans by what the mouse moved, 0 brings back the
# whole picture (the same screen as at the start), and a left click on the
# zoomed picture still finds an item there. The view's place is read from
# the debug line "view: zoom Z offset X Y" (y-up frame pixels).
#   bash tests/e2e/desktop_zoom.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_zoom.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need compare

qm_start_x
DATA="$QM_SCRATCH/data"
LOG="$QM_SCRATCH/game.log"
SHOTS=${QM_ZOOM_SHOTS:-$QM_SCRATCH}
qm_start_game "$BUILD" "$DATA" "$LOG" --quit-after 600
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
xdotool windowfocus --sync "$QM_WID" || qm_fail "cannot focus the window"

tap_to() {  # tap_to X Y SHOT PREVIOUS_SHOT
  qm_tap "$1" "$2"
  settle "$QM_SCRATCH/$3" "$QM_SCRATCH/$4"
}
# The last view line: "ZOOM OX OY".
view() { grep -o 'view: zoom [-0-9.]* offset [-0-9.]* [-0-9.]*' "$LOG" | tail -n1 | awk '{print $3, $5, $6}'; }
views() { grep -c 'view: zoom' "$LOG"; }
# Waits for a view line beyond the first N.
wait_view() {  # wait_view N
  for _ in $(seq 1 100); do
    [ "$(views)" -gt "$1" ] && return 0
    sleep 0.05
  done
  qm_fail "no new view line after $1"
}
near() { awk -v a="$1" -v b="$2" -v t="${3:-1}" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }

settle "$QM_SCRATCH/01-main.png"
tap_to 512 322 02-bunches.png 01-main.png
tap_to 212 475 03-levels.png 02-bunches.png
tap_to 144 488 04-level1.png 03-levels.png
cp "$QM_SCRATCH/04-level1.png" "$SHOTS/zoom-1-whole.png" 2>/dev/null
read -r z ox oy <<<"$(view)"
[ "$z" = 1.0000 ] || qm_fail "level 1 starts at zoom $z, not the whole picture"

# Three notches up with the cursor at window (700, 300), y-up (700, 468).
cx=700 cy=468
xdotool mousemove --window "$QM_WID" --sync 700 300
for _ in 1 2 3; do
  n=$(views)
  xdotool click 4
  wait_view "$n"
done
read -r z ox oy <<<"$(view)"
near "$z" 1.9531 0.001 || qm_fail "three wheel notches zoom to $z, not 1.25^3"
px=$(awk -v c="$cx" -v o="$ox" -v z="$z" 'BEGIN { printf "%.2f", (c - o) / z }')
py=$(awk -v c="$cy" -v o="$oy" -v z="$z" 'BEGIN { printf "%.2f", (c - o) / z }')
if ! { near "$px" "$cx" 1.5 && near "$py" "$cy" 1.5; }; then
  qm_fail "the wheel moved the picture under the cursor: ($cx, $cy) now shows ($px, $py)"
fi
settle "$SHOTS/zoom-2-wheel.png"
[ "$(changed_share "$QM_SCRATCH/04-level1.png" "$SHOTS/zoom-2-wheel.png")" -ge "$NEW_SCREEN_SHARE" ] ||
  qm_fail "the zoomed screen looks like the whole picture"

# A right-button drag 100 px left and 50 px up pans the picture with it.
n=$(views)
xdotool mousedown 3
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$QM_WID" --sync $((700 - step * 20)) $((300 - step * 10))
done
xdotool mouseup 3
wait_view "$n"
sleep 0.3
read -r z2 ox2 oy2 <<<"$(view)"
near "$z2" "$z" 0.0001 || qm_fail "the drag zoomed ($z to $z2)"
if ! { near "$(awk -v a="$ox2" -v b="$ox" 'BEGIN { print a - b }')" -100 1 &&
        near "$(awk -v a="$oy2" -v b="$oy" 'BEGIN { print a - b }')" 50 1; }; then
  qm_fail "a right drag of (-100, +50) moved the view by ($ox $oy to $ox2 $oy2)"
fi
settle "$SHOTS/zoom-3-dragged.png"

# 0: the whole picture again, the same screen as the level's start.
n=$(views)
xdotool key --clearmodifiers 0
wait_view "$n"
read -r z ox oy <<<"$(view)"
[ "$z $ox $oy" = "1.0000 0.00 0.00" ] || qm_fail "0 left the view at zoom $z offset $ox $oy"
settle "$QM_SCRATCH/05-reset.png"
same_screen 05-reset.png 04-level1.png

# Zoomed about level 1's first item, a left click on it finds it (+100).
n=$(views)
xdotool mousemove --window "$QM_WID" --sync 789 132
xdotool click 4 click 4
wait_view $((n + 1))
qm_tap 789 636
qm_wait_log "$LOG" "store: flushed.* SCORE=100" 15
echo "desktop zoom: the wheel zoomed about the cursor, a right drag panned, 0 reset, a zoomed click found"
