# Shared by the install scripts: installs the Debian packages of a list that
# are not installed yet (one apt-get run, only when something is missing).
#   source tools/apt_lib.bash; qm_apt_install install-deps "${PACKAGES[@]}"
# apt's and dpkg's own output goes to a log file; only its last lines are
# shown, and only when the install fails. A desktop still busy with its first
# updates holds the dpkg lock: wait for it (up to 5 minutes) instead of failing.
qm_apt_install() {
  local who=$1 p
  shift
  local missing=()
  for p in "$@"; do
    # A Node.js build that brings its own npm conflicts with Debian's npm package.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then
    echo "$who: all Debian packages present"
    return 0
  fi
  local sudo="" log="${TMPDIR:-/tmp}/quillmere-$who-apt.log"
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "$who: installing ${missing[*]} (apt output in $log)"
  local apt=(-o DPkg::Lock::Timeout=300 -o Dpkg::Use-Pty=0)
  if ! { $sudo apt-get "${apt[@]}" update -qq &&
         DEBIAN_FRONTEND=noninteractive $sudo apt-get "${apt[@]}" install -y -qq --no-install-recommends \
           "${missing[@]}"; } >"$log" 2>&1; then
    echo "$who: apt-get failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    return 1
  fi
  echo "$who: installed ${#missing[@]} packages"
}
