# Shared by the desktop end-to-end checks and tools/screenshots.sh: a virtual
# X server, the game running in it, taps at design positions and screenshots.
# Source it, then:
#   qm_start_x                      # QM_DISPLAY, QM_XVFB_PID
#   qm_start_game BUILD DATA LOG --quit-after 20
#   qm_wait_window 30               # QM_WID
#   qm_tap 512 384                  # design point, y up, 1024x768 frame
#   qm_shot out.png
#   qm_wait_exit 90; echo $QM_GAME_RC
# qm_cleanup (installed as an EXIT trap by qm_start_x) stops only what was
# started here.

QM_XVFB_PID=""
QM_GAME_PID=""
QM_DISPLAY=""
QM_WID=""
QM_GAME_RC=""
QM_WIDTH=1024
QM_HEIGHT=768
QM_SCRATCH=""
# Found now: a check may change folders before it starts the game.
QM_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

qm_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

qm_cleanup() {
  if [ -n "$QM_GAME_PID" ] && kill -0 "$QM_GAME_PID" 2>/dev/null; then
    kill "$QM_GAME_PID" 2>/dev/null
    wait "$QM_GAME_PID" 2>/dev/null
  fi
  if [ -n "$QM_XVFB_PID" ] && kill -0 "$QM_XVFB_PID" 2>/dev/null; then
    kill "$QM_XVFB_PID" 2>/dev/null
    wait "$QM_XVFB_PID" 2>/dev/null
  fi
  if [ -n "$QM_SCRATCH" ]; then rm -rf "$QM_SCRATCH"; fi
}

qm_need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || qm_fail "$tool is not installed (tools/install-deps.sh installs it)"
  done
}

# A virtual screen on a display number the server picks itself, so parallel
# runs never collide.
qm_start_x() {
  qm_need Xvfb xdotool import convert
  QM_SCRATCH=$(mktemp -d)
  trap qm_cleanup EXIT
  local fdfile="$QM_SCRATCH/display"
  # QM_SCREEN=WxH: a screen of another size than the game's frame.
  Xvfb -displayfd 3 -screen 0 "${QM_SCREEN:-${QM_WIDTH}x${QM_HEIGHT}}x24" -nolisten tcp 3>"$fdfile" \
    2>"$QM_SCRATCH/xvfb.log" &
  QM_XVFB_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$fdfile" ]; then break; fi
    kill -0 "$QM_XVFB_PID" 2>/dev/null || qm_fail "Xvfb did not start: $(cat "$QM_SCRATCH/xvfb.log")"
    sleep 0.1
  done
  [ -s "$fdfile" ] || qm_fail "Xvfb gave no display number"
  QM_DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
  export DISPLAY="$QM_DISPLAY"
}

# Starts the game in the virtual screen with no sound card, message boxes
# only logged (QM_BOXES=show before the call shows them for real), in a
# window of QM_WIDTH x QM_HEIGHT (QM_FIT=1: no --size, the window fits the
# screen as it would for a player).
qm_start_game() {
  local build=$1 data=$2 log=$3
  shift 3
  # QM_BIN: the program elsewhere than BUILD/bin (an install's games folder).
  local bin=${QM_BIN:-$build/bin/quillmere}
  [ -x "$bin" ] || qm_fail "no program at $bin"
  local boxes=log
  [ "${QM_BOXES:-log}" = show ] && boxes=show
  # Sanitizer builds: leaks of the system's session bus library are not ours.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$QM_LIB_DIR/desktop_lsan.supp:print_suppressions=0"
  local size=(--size "${QM_WIDTH}x${QM_HEIGHT}")
  [ "${QM_FIT:-}" = 1 ] && size=()
  QM_STARTED_AT=$(date +%s%N)
  # QM_LOG=debug: the checks read the debug lines (taps, saves, renderer).
  SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software QM_MESSAGEBOX=$boxes QM_TIMING=1 QM_LOG=${QM_LOG:-debug} \
    QM_LOG_FLUSH=${QM_LOG_FLUSH:-1} \
    "$bin" "${size[@]}" --data-dir "$data" "$@" 2>"$log" &
  QM_GAME_PID=$!
}

qm_wait_window() {
  local seconds=${1:-30}
  QM_WID=$(timeout "$seconds" xdotool search --sync --onlyvisible --name '^Quillmere$' 2>/dev/null | head -n1)
  [ -n "$QM_WID" ] || qm_fail "no window titled Quillmere within ${seconds}s"
}

# Waits until the log holds a line matching the pattern.
qm_wait_log() {
  local log=$1 pattern=$2 seconds=${3:-30}
  for _ in $(seq 1 $((seconds * 10))); do
    grep -q -- "$pattern" "$log" && return 0
    sleep 0.1
  done
  qm_fail "no log line matching '$pattern' within ${seconds}s"
}

# A tap at a design point (y up, 1024x768 frame) in the window.
qm_tap() {
  local x=$1 y=$2
  local sx=$((x * QM_WIDTH / 1024)) sy=$(((768 - y) * QM_HEIGHT / 768))
  xdotool mousemove --window "$QM_WID" --sync "$sx" "$sy" mousedown 1
  sleep 0.05
  xdotool mouseup 1
}

qm_shot() {
  import -window root "$1" || qm_fail "screenshot $1 failed"
}

# Distinct colours in an image: a blank or single-colour screen has 1.
qm_colours() {
  convert "$1" -format '%k' info:
}

# Whole milliseconds since qm_start_game.
qm_elapsed_ms() {
  echo $((($(date +%s%N) - QM_STARTED_AT) / 1000000))
}

qm_wait_exit() {
  local seconds=${1:-90}
  for _ in $(seq 1 $((seconds * 10))); do
    if ! kill -0 "$QM_GAME_PID" 2>/dev/null; then
      wait "$QM_GAME_PID"
      # shellcheck disable=SC2034  # read by the scripts that source this file
      QM_GAME_RC=$?
      QM_GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  qm_fail "the game did not exit within ${seconds}s"
}

# --- still screens, for the checks that walk through screens ---
# A new screen changes at least this share of the pixels (a scene change
# measured about half or more; finds and button pulses a few hundredths).
NEW_SCREEN_SHARE=25
# Two shots this close (share of pixels, percent) count as a still screen:
# a fade changes every pixel, the idle sparkles and pulses only a few.
STILL_SHARE=5

# Percent of pixels that differ between two images (5% colour tolerance);
# PIXELS_IN_IMAGE for images other than whole screenshots.
changed_share() {  # changed_share A B [PIXELS_IN_IMAGE]
  local n total=${3:-$((QM_WIDTH * QM_HEIGHT))}
  n=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1)
  n=${n%%[^0-9]*}
  echo $(((${n:-$total} * 100) / total))
}

# Shoots until the screen is still, and, when PREVIOUS is given, shows a
# screen other than PREVIOUS. The result is left in OUT.
settle() {  # settle OUT [PREVIOUS] [SECONDS]
  local out=$1 previous=${2:-} seconds=${3:-15}
  local last="$QM_SCRATCH/settle-last.png" now="$QM_SCRATCH/settle-now.png"
  qm_shot "$last"
  local deadline=$((SECONDS + seconds)) still=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.25
    qm_shot "$now"
    # Still over two steps in a row: longer than a whole fade, so the dim
    # middle of one is never taken for rest.
    if [ "$(changed_share "$last" "$now")" -lt "$STILL_SHARE" ]; then
      still=$((still + 1))
    else
      still=0
    fi
    if [ "$still" -ge 2 ] &&
       { [ -z "$previous" ] || [ "$(changed_share "$previous" "$now")" -ge "$NEW_SCREEN_SHARE" ]; }; then
      mv "$now" "$out"
      local colours
      colours=$(qm_colours "$out")
      [ "$colours" -gt 16 ] || qm_fail "$(basename "$out") shows $colours colours: nothing was drawn"
      return 0
    fi
    mv "$now" "$last"
  done
  [ -n "$previous" ] && qm_fail "no new still screen within ${seconds}s after $(basename "$previous")"
  qm_fail "the screen did not come to rest within ${seconds}s"
}

# The same screen as before, up to a few labels (the score, the stars):
# a tap that opened something else fails here rather than steps later.
same_screen() {  # same_screen SHOT EARLIER_SHOT
  local share
  share=$(changed_share "$QM_SCRATCH/$1" "$QM_SCRATCH/$2")
  [ "$share" -lt "$STILL_SHARE" ] || qm_fail "$1 is not the screen of $2 ($share% of the pixels differ)"
}

