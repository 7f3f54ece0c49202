#!/usr/bin/env bash
# The check a green run on a used machine cannot give: a minimal Debian 12
# (debootstrap, minbase) in a scratch folder, a clean clone of HEAD in it,
# and the README's two commands run there with nothing from this machine but
# its network (with the certificate authorities added for it) and a virtual
# screen for the game's window:
#   make run ARGS="--quit-after 5"    the game must open, draw and leave
#   make test                         every test
# then the Debian package as a player meets it:
#   make deb                          dpkg-buildpackage, lintian clean
#   apt-get install ./build-deb/quillmere_*.deb, then quillmere --version,
#   level 1 played headless from the installed files, the desktop entry and
#   icons where desktops look, the install test on the package's build
#   (games, share/games), and apt-get remove leaving nothing of ours.
# Debian comes from the mirror this machine's apt is configured with. The
# downloaded base packages are kept per machine as a debootstrap tarball
# (QM_FRESH_CACHE, default ~/.cache/quillmere-fresh), so later runs skip the
# download; the system itself is installed afresh every time.
#   sudo tools/fresh-check.sh          (make fresh-check)
# QM_FRESH_JOBS sets the build's parallel jobs (default: all cores);
# QM_FRESH_KEEP=1 keeps the scratch folder.
set -euo pipefail
REPO=$(cd "$(dirname "$0")/.." && pwd)
SUITE=bookworm
JOBS=${QM_FRESH_JOBS:-$(nproc)}
CACHE=${QM_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-fresh}
TARBALL="$CACHE/$SUITE-minbase.tgz"

say() { echo "fresh-check: $*"; }
die() { echo "fresh-check: $*" >&2; exit 1; }

# debootstrap, chroot and the mounts need root: through sudo, as the install
# scripts do, when this is not root already.
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || die "needs root (debootstrap, chroot and mounts): run it as root"
  exec sudo --preserve-env=QM_FRESH_JOBS,QM_FRESH_CACHE,QM_FRESH_KEEP -- "$0" "$@"
fi
for tool in debootstrap git Xvfb chroot mount; do
  command -v "$tool" >/dev/null || die "$tool is missing (tools/install-deps.sh fresh-check)"
done

# The first Debian mirror apt is configured with for the suite's main part,
# from deb822 .sources files or one-line lists.
debian_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$SUITE" '
      BEGIN { RS = ""; FS = "\n" }
      {
        uri = ""; ok = 0; deb = 0; main = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { split(substr($i, 6), u, " "); uri = u[1] }
          if ($i ~ /^Suites:/ && (" " substr($i, 8) " ") ~ (" " suite " ")) ok = 1
          if ($i ~ /^Types:/ && $i ~ / deb( |$)/) deb = 1
          if ($i ~ /^Components:/ && $i ~ / main( |$)/) main = 1
          if ($i ~ /^Enabled: *no/) ok = 0
        }
        if (uri != "" && ok && deb && main) { print uri; exit }
      }' "$f"
  done
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v suite="$SUITE" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                            if ($(i + 1) == suite) { print $i; exit } }'
}
MIRROR=$(debian_mirror 2>/dev/null || true)
MIRROR=${MIRROR%%$'\n'*}
[ -n "$MIRROR" ] || die "no Debian $SUITE mirror in this machine's apt sources"

SCRATCH=$(mktemp -d /var/tmp/quillmere-fresh.XXXXXX)
TARGET="$SCRATCH/root"
LOG="$SCRATCH/fresh-check.log"
MOUNTS=()
XVFB_PID=""

# Processes still running inside the new system (a test's virtual screen, a
# key agent apt started) would keep its mounts busy.
stop_inside() {
  local p root
  for p in /proc/[0-9]*; do
    root=$(readlink "$p/root" 2>/dev/null) || continue
    [ "$root" = "$TARGET" ] && kill -KILL "${p#/proc/}" 2>/dev/null
  done
  return 0
}
cleanup() {
  local rc=$?
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
  stop_inside
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do umount "${MOUNTS[$i]}" 2>/dev/null || umount -l "${MOUNTS[$i]}"; done
  # Never remove a folder something is still mounted in (the machine's /dev).
  if grep -q " $TARGET" /proc/mounts; then
    echo "fresh-check: $TARGET still has mounts; left in place" >&2
  elif [ "${QM_FRESH_KEEP:-}" = 1 ] || [ "$rc" != 0 ]; then
    echo "fresh-check: scratch folder kept: $SCRATCH (log: $LOG)" >&2
    [ "$rc" != 0 ] && [ -f "$TARGET/root/quillmere/build/Testing/Temporary/LastTest.log" ] &&
      echo "fresh-check: test log: $TARGET/root/quillmere/build/Testing/Temporary/LastTest.log" >&2
  else
    rm -rf "$SCRATCH"
  fi
  exit "$rc"
}
trap cleanup EXIT

# Runs a step with its output in the log; on failure shows the end of it.
step() {  # step WHAT COMMAND...
  local what=$1 start=$SECONDS
  shift
  echo "=== $what" >>"$LOG"
  if ! "$@" >>"$LOG" 2>&1; then
    echo "fresh-check: $what failed; the end of $LOG:" >&2
    tail -n 40 "$LOG" >&2
    return 1
  fi
  say "$what: $((SECONDS - start)) s"
}

inside() {  # a login-like shell in the new system, clean environment
  chroot "$TARGET" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

T0=$SECONDS
say "Debian $SUITE from $MIRROR, in $SCRATCH"
mkdir -p "$CACHE"
if [ ! -s "$TARBALL" ]; then
  step "downloading the base system (kept in $TARBALL)" \
    debootstrap --variant=minbase --make-tarball="$TARBALL.part" "$SUITE" "$SCRATCH/tarball" "$MIRROR"
  mv "$TARBALL.part" "$TARBALL"
  rm -rf "$SCRATCH/tarball"
fi
step "installing the base system" \
  debootstrap --variant=minbase --unpack-tarball="$TARBALL" "$SUITE" "$TARGET" "$MIRROR"

for m in proc sys dev dev/pts; do mkdir -p "$TARGET/$m"; done
mount -t proc proc "$TARGET/proc" && MOUNTS+=("$TARGET/proc")
mount -t sysfs sysfs "$TARGET/sys" && MOUNTS+=("$TARGET/sys")
mount --bind /dev "$TARGET/dev" && MOUNTS+=("$TARGET/dev")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$TARGET/dev/pts" && MOUNTS+=("$TARGET/dev/pts")
mkdir -p "$TARGET/dev/shm"
mount -t tmpfs tmpfs "$TARGET/dev/shm" && MOUNTS+=("$TARGET/dev/shm")
cp /etc/resolv.conf "$TARGET/etc/resolv.conf"  # the network's name servers
# A network that inspects TLS is reached only through the certificate
# authorities this machine's administrator added; a user of that network
# would have them too. The ca-certificates package, which `make run`
# installs, takes them up.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$TARGET/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$TARGET/usr/local/share/ca-certificates/"
fi

# The clone: HEAD as committed, nothing else of this working copy.
HEAD_SHA=$(git -C "$REPO" rev-parse HEAD)
step "cloning $HEAD_SHA" git clone --quiet --no-hardlinks "$REPO" "$TARGET/root/quillmere"
git -C "$TARGET/root/quillmere" checkout --quiet --detach "$HEAD_SHA"
# What the README asks for before its two commands.
step "the README's first step (apt-get install make git)" \
  inside sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make git'

# `make run`, in a virtual screen of this machine's (its socket is reached
# through the shared network namespace); the game must draw its first frame
# and leave by itself, quiet but for its start-up line.
FD="$SCRATCH/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$FD" 2>"$SCRATCH/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 1 100); do [ -s "$FD" ] && break; sleep 0.1; done
[ -s "$FD" ] || die "Xvfb gave no display number"
DISPLAY_NAME=":$(tr -d '[:space:]' <"$FD")"
RUN_OUT="$SCRATCH/make-run.out"
# Into a file, not through a pipe: the step must fail with make, not pass
# with the last command of a pipe.
run_ok=1
step "make run" inside sh -c "cd /root/quillmere && DISPLAY=$DISPLAY_NAME QM_TIMING=1 SDL_AUDIODRIVER=dummy \
  make run JOBS=$JOBS ARGS='--quit-after 5' >/tmp/make-run.out 2>&1; rc=\$?; cat /tmp/make-run.out; exit \$rc" ||
  run_ok=0
cp "$TARGET/tmp/make-run.out" "$RUN_OUT" 2>/dev/null || true
((run_ok)) || die "make run failed (its output: $RUN_OUT)"
grep -q "first frame presented" "$RUN_OUT" || die "make run: the game never presented a frame (see $RUN_OUT)"
if grep -q "^debug: " "$RUN_OUT"; then die "make run: debug lines without --verbose (see $RUN_OUT)"; fi
[ -x "$TARGET/root/quillmere/build/bin/quillmere" ] || die "make run: no program built"
if find "$TARGET/root/quillmere/build/bin" -maxdepth 1 -name '[!.]*_tests' | grep -q .; then die "make run built the tests too"; fi
kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""

step "make test" inside sh -c "cd /root/quillmere && make test JOBS=$JOBS"
grep -E "tests passed|tests failed" "$LOG" | tail -n1 | sed 's/^/fresh-check: /'

# The Debian package, built, installed from the file (its libraries from
# Debian), played and removed as a player would.
T_DEB=$SECONDS
step "make deb (dpkg-buildpackage -us -uc -b, lintian)" inside sh -c "cd /root/quillmere && make deb JOBS=$JOBS"
grep -E "^make-deb: (/|lintian)" "$LOG" | tail -n2 | sed 's/^/fresh-check: /'
step "apt-get install ./build-deb/quillmere_*.deb" inside sh -c 'cd /root/quillmere/build-deb &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ./quillmere_*.deb'
# Level 1 played from the installed files: play, bunch 1, level 1, then its
# ten items where the catalogue puts them; the store must then hold the
# level as done.
python3 - "$TARGET/root/quillmere/game/levels/level_catalogue.cpp" "$TARGET/tmp/level1.taps" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
level1 = text[text.index("{1,"):text.index("{2,")]
items = re.findall(r'\{"[^"]+", ([0-9.]+), ([0-9.]+),', level1)
assert len(items) == 10, "level 1 of the catalogue has %d items" % len(items)
taps = ["1.0 tap 512 322", "2.0 tap 212 475", "3.0 tap 144 488"]
taps += ["%.1f tap %.0f %.0f" % (5 + 0.5 * i, float(x), float(y)) for i, (x, y) in enumerate(items)]
open(sys.argv[2], "w").write("\n".join(taps) + "\n")
EOF
cat >"$TARGET/tmp/installed.sh" <<'EOF'
set -e
export PATH=$PATH:/usr/games  # as a Debian login shell has it
[ "$(command -v quillmere)" = /usr/games/quillmere ]
quillmere --version | grep -qx "quillmere [0-9.]*"
cd /
quillmere --headless --quit-after 20 --script /tmp/level1.taps --data-dir /tmp/player
python3 - <<'PY'
import sqlite3, sys
kv = dict(sqlite3.connect("/tmp/player/store.sqlite").execute("SELECT key, value FROM kv"))
sys.exit(0 if kv.get("LVL_COMPLETED1") == 1 else "level 1 not completed: %s" % kv)
PY
id=com.quillmere.Quillmere
grep -qx "Exec=quillmere" /usr/share/applications/$id.desktop
for size in 16 24 32 48 64 128 256 512; do test -s "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done
test -s /usr/share/metainfo/$id.metainfo.xml
test -s /usr/share/man/man6/quillmere.6.gz
test -s /usr/share/games/quillmere/assets/Main_Play.png
EOF
step "the installed game: --version, level 1 played headless, its desktop files" inside sh /tmp/installed.sh
# The package's own build tree is the install test's Debian layout.
step "the install test on the package's build (games, share/games)" inside sh -c \
  'cd /root/quillmere && bash tests/e2e/install_prefix.sh build-deb/src/obj-*'
step "apt-get remove quillmere" inside sh -c 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quillmere'
left=$(inside find / -xdev \( -path /root -o -path /tmp -o -path /proc -o -path /sys -o -path /dev \) -prune \
  -o -iname '*quillmere*' -print)
[ -z "$left" ] || die "apt-get remove left files of ours: $left"
[ -s "$TARGET/tmp/player/store.sqlite" ] || die "apt-get remove took the player's data folder"
say "the Debian package: $((SECONDS - T_DEB)) s"
say "passed in $((SECONDS - T0)) s"
