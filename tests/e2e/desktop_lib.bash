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
  Xvfb -displayfd 3 -screen 0 "${QM_WIDTH}x${QM_HEIGHT}x24" -nolisten tcp 3>"$fdfile" 2>"$QM_SCRATCH/xvfb.log" &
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
# only logged (QM_BOXES=show before the call shows them for real).
qm_start_game() {
  local build=$1 data=$2 log=$3
  shift 3
  [ -x "$build/bin/quillmere" ] || qm_fail "no program at $build/bin/quillmere"
  local boxes=log
  [ "${QM_BOXES:-log}" = show ] && boxes=show
  # Sanitizer builds: leaks of the system's session bus library are not ours.
  local supp
  supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/desktop_lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$supp:print_suppressions=0"
  QM_STARTED_AT=$(date +%s%N)
  SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software QM_MESSAGEBOX=$boxes QM_TIMING=1 \
    "$build/bin/quillmere" --size "${QM_WIDTH}x${QM_HEIGHT}" --data-dir "$data" "$@" 2>"$log" &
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
      QM_GAME_RC=$?
      QM_GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  qm_fail "the game did not exit within ${seconds}s"
}
