#!/usr/bin/env bash
# The window on a screen larger than the game's 1024x768 frame: it opens at
# the largest 4:3 size that fits (1280x960 on 1280x1024), with its icon; a
# click on a design point lands on that point in the fitted window and again
# after the window is resized to another shape (the frame letterboxed, the
# bars black); F11 and Alt+Enter switch full screen on and off. The
# start-up line gives the window's real size; without a sound card the game
# says so in one warning of its own, with none of ALSA's lines.
#   bash tests/e2e/desktop_window.sh BUILD_DIR
set -uo pipefail
BUILD=${1:?usage: desktop_window.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
# shellcheck source=desktop_lib.bash
source "$(dirname "$0")/desktop_lib.bash"
qm_need xprop convert

QM_SCREEN=1280x1024
qm_start_x
LOG="$QM_SCRATCH/game.log"
QM_FIT=1 qm_start_game "$BUILD" "$QM_SCRATCH/data" "$LOG" --quit-after 600
qm_wait_window 30
qm_wait_log "$LOG" "first frame presented" 30
qm_wait_log "$LOG" "^debug: window 1280x960, frame 1024x768$" 5
read -r w h < <(xwininfo -id "$QM_WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$w x $h" = "1280 x 960" ] || qm_fail "the window is $w x $h, not the 1280 x 960 that fits the screen"
# The start-up line tells the size the window opened at (it said 1024x768).
[ "$(grep -c "^main: Quillmere starting: 1280x960 window, data in $QM_SCRATCH/data$" "$LOG")" = 1 ] ||
  qm_fail "no true start-up line: $(grep -m1 'Quillmere starting' "$LOG")"

# The icon: the window carries the generated 128 px picture.
icon=$(xprop -id "$QM_WID" _NET_WM_ICON | head -c 200)
case "$icon" in
  *"Icon (128 x 128)"*) ;;
  *) qm_fail "no 128x128 window icon: ${icon:0:80}" ;;
esac

# Clicks at window pixels; the main menu logs where a touch ended in half
# design units ("POSX====150.000000,POSY====100.000000" for design 300, 200).
click_window() {  # click_window X Y
  xdotool mousemove --window "$QM_WID" --sync "$1" "$2" mousedown 1
  sleep 0.05
  xdotool mouseup 1
}
landed_near() {  # landed_near X Y: the last logged touch, within 1.5 design px
  local line
  for _ in $(seq 1 50); do
    line=$(grep "POSX====" "$LOG" | tail -n1)
    [ "$line" != "${1:-}" ] && [ -n "$line" ] && break
    sleep 0.1
  done
  awk -v want_x="$2" -v want_y="$3" -v line="$line" 'BEGIN {
    n = split(line, f, /====|,/); x = f[2] * 2; y = f[4] * 2
    dx = x - want_x; dy = y - want_y
    exit !(dx * dx <= 2.25 && dy * dy <= 2.25) }' ||
    qm_fail "a click meant for design ($2, $3) landed at: $line"
}
settle "$QM_SCRATCH/01-main.png"
before=$(grep "POSX====" "$LOG" | tail -n1)
# Design (300, 200) in a 1280x960 window: scale 1.25.
click_window 375 710
landed_near "$before" 300 200

# Another shape: 640x600 holds a 640x480 frame with 60 px bars above and below.
xdotool windowsize --sync "$QM_WID" 640 600
qm_wait_log "$LOG" "^debug: window: 640x600$" 10
sleep 0.5
before=$(grep "POSX====" "$LOG" | tail -n1)
click_window 188 415
landed_near "$before" 300 200
import -window "$QM_WID" "$QM_SCRATCH/resized.png" || qm_fail "no shot of the resized window"
pixel() { convert "$QM_SCRATCH/resized.png" -format "%[pixel:p{$1,$2}]" info:; }
bar=$(pixel 320 20)
case "$bar" in
  "srgb(0,0,0)" | "black" | "gray(0)") ;;
  *) qm_fail "the bar above the letterboxed frame is $bar, not black" ;;
esac
[ "$(pixel 320 300)" != "$bar" ] || qm_fail "nothing drawn in the letterboxed frame"

# Full screen and back, by both keys.
xdotool windowfocus --sync "$QM_WID" || qm_fail "cannot focus the window"
for keys in F11 alt+Return; do
  on=$(grep -c "^debug: full screen on$" "$LOG")
  off=$(grep -c "^debug: full screen off$" "$LOG")
  xdotool key --clearmodifiers "$keys"
  for _ in $(seq 1 50); do [ "$(grep -c "^debug: full screen on$" "$LOG")" -gt "$on" ] && break; sleep 0.1; done
  [ "$(grep -c "^debug: full screen on$" "$LOG")" -gt "$on" ] || qm_fail "$keys did not switch full screen on"
  xdotool key --clearmodifiers "$keys"
  for _ in $(seq 1 50); do [ "$(grep -c "^debug: full screen off$" "$LOG")" -gt "$off" ] && break; sleep 0.1; done
  [ "$(grep -c "^debug: full screen off$" "$LOG")" -gt "$off" ] || qm_fail "$keys did not switch full screen off"
done
grep -q "^debug: window: 1280x1024$" "$LOG" || qm_fail "full screen never took the screen's size"

kill -0 "$QM_GAME_PID" 2>/dev/null || qm_fail "the game left early"
xdotool key --clearmodifiers ctrl+q
qm_wait_exit 15
[ "$QM_GAME_RC" = 0 ] || qm_fail "exit code $QM_GAME_RC"

# The sound card ALSA would open: on a machine without one, one warning in
# the game's words and none of ALSA's own lines (there were eight).
SDL_AUDIODRIVER=alsa SDL_RENDER_DRIVER=software timeout 60 "$BUILD/bin/quillmere" --size 320x240 \
  --data-dir "$QM_SCRATCH/sound" --quit-after 1 >"$QM_SCRATCH/sound.log" 2>&1 ||
  qm_fail "the run with ALSA failed: $(tail -3 "$QM_SCRATCH/sound.log")"
sound="sound checked with a card"
if grep -q "no sound device" "$QM_SCRATCH/sound.log"; then
  sound="no sound card: one warning"
  [ "$(grep -c "^warning: no sound device, the game plays without sound" "$QM_SCRATCH/sound.log")" = 1 ] ||
    qm_fail "not one warning for the missing sound card: $(cat "$QM_SCRATCH/sound.log")"
  grep -q "ALSA lib\|^error: audio" "$QM_SCRATCH/sound.log" && qm_fail "ALSA's lines or an error: $(cat "$QM_SCRATCH/sound.log")"
fi
echo "desktop window: fitted 1280x960 with its icon and a true start-up line, clicks land after a resize," \
  "full screen on and off, $sound"
