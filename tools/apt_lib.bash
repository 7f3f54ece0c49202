# Shared by the install scripts: installs the Debian packages of a list that
# are not installed yet (one apt-get run, only when something is missing).
#   source tools/apt_lib.bash; qm_apt_install install-deps "${PACKAGES[@]}"
qm_apt_install() {
  local who=$1 p
  shift
  local missing=()
  for p in "$@"; do
    # A Node.js build that brings its own npm conflicts with Debian's npm package.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "$who: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "$who: all Debian packages present"
  fi
}
