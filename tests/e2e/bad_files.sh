#!/usr/bin/env bash
# Bad files and bad places, one table: each case spoils one thing (the store
# file, its folder, the disk, the asset folder, one asset, the settings),
# runs the headless program through the menus into level 1 (a find and a
# miss), and checks the exit code, the log line that names the fault, that
# nothing crashed, and that nothing already stored was lost or overwritten.
#   bash tests/e2e/bad_files.sh BUILD_DIR
# Cases that need a mount (read-only folder, full disk) skip, saying why,
# where mounting is not permitted. Every run has a time limit (a FIFO must
# not hang the launch). A planted link at the capture's name is checked by
# the capture tests of both back ends (tests/engine/headless_test.cpp,
# tests/sdl/sdl_renderer_test.cpp): the program has no way to press the
# hidden share button.
# The setup_ and check_ functions are called by name from the table of cases.
# shellcheck disable=SC2317
set -uo pipefail
BUILD=${1:?usage: bad_files.sh BUILD_DIR}
export QM_LOG=debug  # the checks below read the debug lines
BIN="$BUILD/bin/quillmere"
ASSETS="$BUILD/assets"
[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }
[ -d "$ASSETS" ] || { echo "FAIL: $ASSETS not built"; exit 1; }
for tool in sqlite3 python3 /usr/bin/time timeout; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

WORK=$(mktemp -d)
MOUNTS=()
cleanup() {
  for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# Play button, bunch 1, level 1, one of level 1's first items, a miss.
TAPS="$WORK/taps"
printf '%s\n' "1.0 tap 512 322" "2.0 tap 212 475" "3.0 tap 144 488" "4.0 tap 789 636" "5.0 tap 512 400" >"$TAPS"

fails=0
skips=0
fail() { echo "FAIL: $CASE: $*"; fails=$((fails + 1)); }
# The folder's entries by name, as ls lists them (no dot files).
entries() { find "$1" -mindepth 1 -maxdepth 1 -name '[!.]*' -printf '%f\n' | sort; }
value() { sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = '$1'" 2>/dev/null; }

# A store as a player who scored 640 and has 5 hints leaves it.
played_store() {
  "$BIN" --headless --quit-after 1 --data-dir "$DATA" >/dev/null 2>&1
  sqlite3 "$DATA/store.sqlite" "UPDATE kv SET value = 640 WHERE key = 'SCORE';
                                UPDATE kv SET value = 5 WHERE key = 'NHINTS'; PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
}

# The moved-aside file is the original byte for byte.
# The name the bad store was moved aside under (empty when none was).
aside_name() {
  entries "$DATA" | grep '^store\.sqlite\.corrupt-[0-9TZ]*$' | head -1
}
kept_aside() {
  local aside
  aside=$(aside_name)
  [ -n "$aside" ] || { fail "the bad store was not moved aside (folder: $(entries "$DATA" | tr '\n' ' '))"; return; }
  cmp -s "$DATA/$aside" "$WORK/original" || fail "$aside is not the original file byte for byte"
  [ "$(value ISFristTime)" = 1 ] || fail "no fresh store after the bad one"
  [ "$(value SCORE)" = 50 ] || fail "the fresh store did not save the run's find and miss (SCORE $(value SCORE))"
}

# A tmpfs of the given size on $DATA; false when mounting is not permitted.
mount_data() {
  mkdir -p "$DATA"
  mount -t tmpfs -o "size=$1" tmpfs "$DATA" 2>/dev/null || return 1
  MOUNTS+=("$DATA")
}

# --- the cases: setup_<name> spoils, check_<name> looks afterwards ----------

setup_garbage_store() {
  mkdir -p "$DATA"
  head -c 3000 /dev/urandom >"$DATA/store.sqlite"
  cp "$DATA/store.sqlite" "$WORK/original"
}
check_garbage_store() { kept_aside; }

setup_truncated_store() {
  played_store
  head -c 2048 "$DATA/store.sqlite" >"$WORK/original"
  cp "$WORK/original" "$DATA/store.sqlite"
}
check_truncated_store() { kept_aside; }

setup_other_schema() {
  mkdir -p "$DATA"
  sqlite3 "$DATA/store.sqlite" "CREATE TABLE kv(k TEXT, v TEXT, extra BLOB); INSERT INTO kv VALUES('SCORE', 'lots', x'00');"
  cp "$DATA/store.sqlite" "$WORK/original"
}
check_other_schema() { kept_aside; }

setup_no_kv_table() {
  mkdir -p "$DATA"
  sqlite3 "$DATA/store.sqlite" "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 9);"
  cp "$DATA/store.sqlite" "$WORK/original"
}
check_no_kv_table() { kept_aside; }

setup_orphan_journal() {
  mkdir -p "$DATA"
  head -c 4000 /dev/urandom >"$DATA/store.sqlite-wal"
  cp "$DATA/store.sqlite-wal" "$WORK/original"
}
check_orphan_journal() {
  local aside
  aside=$(entries "$DATA" | grep '^store\.sqlite\.corrupt-.*-wal$' | head -1)
  { [ -n "$aside" ] && cmp -s "$DATA/$aside" "$WORK/original"; } || fail "the orphan log was not kept aside unchanged"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
}

setup_store_is_a_folder() {
  mkdir -p "$DATA/store.sqlite/inside"
  echo keep >"$DATA/store.sqlite/inside/note"
}
check_store_is_a_folder() {
  local aside
  aside=$(aside_name)
  { [ -n "$aside" ] && [ "$(cat "$DATA/$aside/inside/note" 2>/dev/null)" = keep ]; } ||
    fail "the folder in the store's place was not kept with its contents"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
}

# Entries in the store's places that are not files: never opened (a FIFO
# would hang the launch), moved aside, and a fresh store saves the run.
setup_store_dangling_link() { mkdir -p "$DATA"; ln -s "$DATA/nowhere" "$DATA/store.sqlite"; }
check_store_dangling_link() { moved_link; }
setup_store_link_loop() { mkdir -p "$DATA"; ln -s store.sqlite "$DATA/store.sqlite"; }
check_store_link_loop() { moved_link; }
setup_store_link_to_device() { mkdir -p "$DATA"; ln -s /dev/zero "$DATA/store.sqlite"; }
check_store_link_to_device() { moved_link; }
setup_store_fifo() { mkdir -p "$DATA"; mkfifo "$DATA/store.sqlite"; }
check_store_fifo() {
  local aside
  aside=$(aside_name)
  { [ -n "$aside" ] && [ -p "$DATA/$aside" ]; } || fail "the FIFO was not kept aside"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
}
# The link itself is kept aside; what it pointed at is not touched.
moved_link() {
  local aside
  aside=$(aside_name)
  { [ -n "$aside" ] && [ -L "$DATA/$aside" ]; } || fail "the link was not kept aside ($(entries "$DATA" | tr '\n' ' '))"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
}

# A side file that is a folder: moved aside alone, the store itself kept.
setup_wal_is_a_folder() { played_store; mkdir -p "$DATA/store.sqlite-wal/inside"; }
check_wal_is_a_folder() { kept_store_without -wal; }
setup_shm_is_a_folder() { played_store; mkdir -p "$DATA/store.sqlite-shm"; }
check_shm_is_a_folder() { kept_store_without -shm; }
kept_store_without() {
  entries "$DATA" | grep -q "^store\.sqlite\.corrupt-[0-9TZ]*$1\$" || fail "the $1 folder was not kept aside"
  [ "$(value SCORE)" = 690 ] || fail "the stored score did not carry on (SCORE $(value SCORE), wanted 690)"
  [ "$(value NHINTS)" = 5 ] || fail "the stored hints were lost (NHINTS $(value NHINTS))"
}

# A foreign database in rollback mode with a hot journal (its writer died in
# a transaction): judging it must not play the journal back into it.
setup_hot_journal_foreign() {
  mkdir -p "$DATA"
  python3 - "$DATA/store.sqlite" <<'EOF_PY' || return 1
import os, sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("PRAGMA journal_mode=DELETE")
c.execute("PRAGMA cache_size=2")
c.execute("CREATE TABLE notes(t TEXT)")
for i in range(200):
    c.execute("INSERT INTO notes VALUES(?)", ("old %d " % i + "x" * 3000,))
c.execute("BEGIN")
c.execute("UPDATE notes SET t = 'new ' || t")  # spills changed pages into the file
os._exit(0)
EOF_PY
  [ -s "$DATA/store.sqlite-journal" ] || return 1
  cp "$DATA/store.sqlite" "$WORK/original"
  cp "$DATA/store.sqlite-journal" "$WORK/original-journal"
}
check_hot_journal_foreign() {
  kept_aside
  local aside
  aside=$(aside_name)
  cmp -s "$DATA/$aside-journal" "$WORK/original-journal" || fail "the journal was not kept beside it byte for byte"
}

# A foreign database in log mode whose log is gone but whose index is left:
# judging it must neither rewrite the index nor make a log beside it.
setup_foreign_index_only() {
  mkdir -p "$DATA"
  sqlite3 "$DATA/store.sqlite" "PRAGMA journal_mode=WAL; CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('x');" >/dev/null
  head -c 32768 /dev/urandom >"$DATA/store.sqlite-shm"
  cp "$DATA/store.sqlite" "$WORK/original"
  cp "$DATA/store.sqlite-shm" "$WORK/original-shm"
}
check_foreign_index_only() {
  kept_aside
  local aside
  aside=$(aside_name)
  cmp -s "$DATA/$aside-shm" "$WORK/original-shm" || fail "the index was not kept beside it byte for byte"
  [ ! -e "$DATA/$aside-wal" ] || fail "a log was made beside the foreign file"
}

# A store of our shape with more in it than ours: a trigger that refuses
# every change, a CHECK on the values. Both are foreign, kept aside.
setup_trigger_store() {
  played_store
  sqlite3 "$DATA/store.sqlite" "CREATE TRIGGER no_change BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;"
  cp "$DATA/store.sqlite" "$WORK/original"
}
check_trigger_store() { kept_aside; }
setup_check_store() {
  mkdir -p "$DATA"
  sqlite3 "$DATA/store.sqlite" "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL CHECK (value < 10)); INSERT INTO kv VALUES('SCORE', 5);"
  cp "$DATA/store.sqlite" "$WORK/original"
}
check_check_store() { kept_aside; }

# Values beyond int: read clamped and named once; the find and the miss then
# saturate (no overflow, which the sanitizer build would stop on).
setup_overflow_values() {
  played_store
  sqlite3 "$DATA/store.sqlite" "UPDATE kv SET value = 9223372036854775807 WHERE key = 'SCORE';
                                UPDATE kv SET value = 2147483647 WHERE key = 'NHINTS';
                                UPDATE kv SET value = 5 WHERE key = 'SHINTS';"
}
check_overflow_values() {
  [ "$(value SCORE)" = 2147483597 ] || fail "SCORE $(value SCORE), wanted the top of the range, +100, -50: 2147483597"
  [ "$(value NHINTS)" = 2147483647 ] || fail "NHINTS changed to $(value NHINTS)"
  [ "$(grep -c 'outside the integer range' "$OUT")" = 1 ] || fail "the clamped value was not named exactly once"
}

# A data path starting with "//" is a path, not an address with a host: the
# saved progress is read and carried on, never replaced by first-run values.
setup_double_slash_path() { played_store; DATA_ARG="/$DATA"; }
check_double_slash_path() {
  [ "$(value SCORE)" = 690 ] || fail "the stored score was not carried on (SCORE $(value SCORE), wanted 690)"
  [ "$(value NHINTS)" = 5 ] || fail "the stored hints were lost (NHINTS $(value NHINTS))"
}

# A folder path longer than SQLite can take with the store's file names:
# refused at launch with the reason, named again at each save, play goes on.
setup_long_path() {
  DATA="$WORK/long"
  while [ ${#DATA} -lt 520 ]; do DATA="$DATA/a-folder-name-of-forty-bytes-or-so-here"; done
  DATA_ARG="$DATA"
}
check_long_path() {
  [ ! -e "$DATA/store.sqlite" ] || fail "a store was made in a folder SQLite cannot take"
  [ "$(grep -c "progress is not saved" "$OUT")" -ge 2 ] || fail "the reason was not repeated at the saves"
  return 0
}

# Settings that are not a small regular file: named once, defaults apply,
# the launch neither hangs (a FIFO) nor reads gigabytes (memory stays within
# 100 MB of a plain run's).
setup_settings_fifo() { mkdir -p "$DATA"; mkfifo "$DATA/settings.ini"; }
check_settings_fifo() { check_missing_image; }
setup_settings_link_to_zero() { mkdir -p "$DATA"; ln -s /dev/zero "$DATA/settings.ini"; }
check_settings_link_to_zero() { check_missing_image; }
setup_huge_settings() {
  mkdir -p "$DATA"
  truncate -s 2G "$DATA/settings.ini"
}
check_huge_settings() {
  check_missing_image
  local plain
  mkdir -p "$WORK/plain"
  /usr/bin/time -f %M -o "$WORK/rss-plain" "$BIN" --headless --quit-after 8 --script "$TAPS" --data-dir "$WORK/plain" >/dev/null 2>&1
  plain=$(tail -1 "$WORK/rss-plain")
  [ "$(tail -1 "$RSS")" -lt $((plain + 100 * 1024)) ] ||
    fail "peak memory $(tail -1 "$RSS") KB, a plain run takes $plain KB"
  echo "   huge_settings: peak memory $(tail -1 "$RSS") KB (a plain run: $plain KB)"
}
setup_many_bad_settings() {
  mkdir -p "$DATA"
  yes "a line without an equals sign" | head -c 60000 >"$DATA/settings.ini"
  return 0  # yes stops on a closed pipe
}
check_many_bad_settings() {
  [ "$(grep -c "settings.ini line" "$OUT")" = 1 ] || fail "the bad lines were not named in one line"
  check_missing_image
}

setup_read_only_folder() {
  mount_data 1m || return 1
  played_store
  cp "$DATA/store.sqlite" "$WORK/original"
  mount -o remount,ro "$DATA" || return 1
}
check_read_only_folder() {
  grep -Eq "store: read [0-9]+ saved values from store\.sqlite without writing" "$OUT" ||
    fail "the saved progress was not read from the read-only folder"
  mount -o remount,rw "$DATA"
  cmp -s "$DATA/store.sqlite" "$WORK/original" || fail "the store in the read-only folder changed"
  [ "$(value SCORE)" = 640 ] || fail "the stored score was lost (SCORE $(value SCORE))"
  grep -q "^debug: Defalut_Level" "$OUT" && fail "unexpected level completion"
  return 0
}

setup_disk_full() {
  mount_data 256k || return 1
  played_store
  # Fill what is left; the store keeps its pages but cannot grow its log.
  dd if=/dev/zero of="$DATA/filler" bs=4k 2>/dev/null
  return 0
}
check_disk_full() {
  rm -f "$DATA/filler"
  [ "$(sqlite3 "$DATA/store.sqlite" 'PRAGMA integrity_check')" = ok ] || fail "the store is damaged after the full disk"
  [ "$(value SCORE)" = 640 ] || fail "the stored score was lost (SCORE $(value SCORE))"
  [ "$(value NHINTS)" = 5 ] || fail "the stored hints were lost (NHINTS $(value NHINTS))"
  # With room again, the next run saves as usual.
  "$BIN" --headless --quit-after 8 --script "$TAPS" --data-dir "$DATA" >"$WORK/again" 2>&1
  [ "$(value SCORE)" = 690 ] || fail "the run after the full disk did not save (SCORE $(value SCORE))"
}

setup_missing_assets() { ASSET_DIR="$WORK/no-such-assets"; }
check_missing_assets() {
  [ ! -e "$DATA/store.sqlite" ] || fail "a store was made although the program stopped"
  return 0
}

# One asset missing: a copy of the asset folder (hard links) without it.
asset_copy_without() {
  ASSET_DIR="$WORK/assets-$CASE"
  cp -al "$ASSETS" "$ASSET_DIR"
  rm -f "$ASSET_DIR/$1"
}
setup_missing_image() { asset_copy_without Main_BG.png; }
check_missing_image() { [ "$(value SCORE)" = 50 ] || fail "the run did not play on (SCORE $(value SCORE))"; }
setup_missing_sound() { asset_copy_without click.mp3; }
check_missing_sound() { check_missing_image; }
setup_missing_particle() { asset_copy_without dressParticle.plist; }
check_missing_particle() { check_missing_image; }
setup_malformed_particle() {
  asset_copy_without dressParticle.plist
  printf '<plist><dict><key>maxParticles</key><real>1e30</real><key>particleLifespan' >"$ASSET_DIR/dressParticle.plist"
}
check_malformed_particle() { check_missing_image; }

# Asset files are read as settings are: a FIFO at a particle file's name
# once hung the launch, a link to /dev/zero grew until the kernel stopped
# it, a huge one was read whole, and a texture name could reach outside.
setup_particle_fifo() { asset_copy_without dressParticle.plist; mkfifo "$ASSET_DIR/dressParticle.plist"; }
check_particle_fifo() { check_missing_image; }
setup_particle_link_to_zero() { asset_copy_without dressParticle.plist; ln -s /dev/zero "$ASSET_DIR/dressParticle.plist"; }
check_particle_link_to_zero() { check_small_memory; }
setup_huge_particle() { asset_copy_without dressParticle.plist; truncate -s 300M "$ASSET_DIR/dressParticle.plist"; }
check_huge_particle() { check_small_memory; }
setup_particle_texture_outside() {
  asset_copy_without StarRoundParticle.plist
  sed 's|<string>particle_star.png</string>|<string>../../../../etc/passwd</string>|' \
    "$ASSETS/StarRoundParticle.plist" >"$ASSET_DIR/StarRoundParticle.plist"
}
check_particle_texture_outside() { check_missing_image; }
# Peak memory within 100 MB of a plain run's, and the run played on.
check_small_memory() {
  check_missing_image
  [ -s "$WORK/rss-plain" ] ||
    /usr/bin/time -f %M -o "$WORK/rss-plain" "$BIN" --headless --quit-after 8 --script "$TAPS" --data-dir "$WORK/plain-$CASE" >/dev/null 2>&1
  [ "$(tail -1 "$RSS")" -lt $(($(tail -1 "$WORK/rss-plain") + 100 * 1024)) ] ||
    fail "peak memory $(tail -1 "$RSS") KB, a plain run takes $(tail -1 "$WORK/rss-plain") KB"
}

# A missing picture leaves a box where it stood: without Main_Play.png the
# Play button is still there to press (the run reaches level 1 and scores).
setup_missing_play_button() { asset_copy_without Main_Play.png; }
check_missing_play_button() { check_missing_image; }
# A font cut short opens, then draws every text blank: named, and stood in for.
setup_truncated_font() {
  asset_copy_without fonts/WendyOne-Regular.ttf
  head -c 6000 "$ASSETS/fonts/WendyOne-Regular.ttf" >"$ASSET_DIR/fonts/WendyOne-Regular.ttf"
}
check_truncated_font() {
  [ "$(grep -c "unreadable font: fonts/WendyOne-Regular.ttf" "$OUT")" = 1 ] || fail "the font was not named exactly once"
  check_missing_image
}

# A quit books what a scene change books: the find's points, 0.3 s after
# its tap, while its pop-up still flies (the quit lost them).
setup_quit_after_find() { mkdir -p "$DATA"; QUIT=4.3; }
check_quit_after_find() { [ "$(value SCORE)" = 100 ] || fail "the find's points were lost (SCORE $(value SCORE))"; }

# After a crash the store has a log with content and is looked at on a copy;
# the copy is made beside it, so a full temporary folder stops nothing.
setup_full_tmpdir() {
  played_store
  python3 - "$DATA/store.sqlite" <<'EOF_PY' || return 1
import os, sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("UPDATE kv SET value = 650 WHERE key = 'SCORE'")
os._exit(0)  # no checkpoint: the log keeps the change
EOF_PY
  [ -s "$DATA/store.sqlite-wal" ] || return 1
  mkdir -p "$WORK/tmp-$CASE"
  mount -t tmpfs -o size=16k tmpfs "$WORK/tmp-$CASE" 2>/dev/null || return 1
  MOUNTS+=("$WORK/tmp-$CASE")
  dd if=/dev/zero of="$WORK/tmp-$CASE/filler" bs=4k 2>/dev/null
  RUN_ENV=(TMPDIR="$WORK/tmp-$CASE")
}
check_full_tmpdir() {
  [ "$(value SCORE)" = 700 ] || fail "the store was not saved (SCORE $(value SCORE), wanted 650 + 50)"
  entries "$DATA" | grep -q inspect && fail "an inspection copy was left: $(entries "$DATA" | tr '\n' ' ')"
  return 0
}

# A nearly full ext4 of 1 KiB blocks (mkfs's choice below 512 MB): the store
# maps no file, so no write can turn into SIGBUS (rc 135 once, in 14 of 16
# runs); the run ends normally, saved or with the full disk named.
small_disk() {
  command -v mkfs.ext4 >/dev/null || return 1
  mkdir -p "$DATA"
  truncate -s 4M "$WORK/disk-$CASE.img"
  mkfs.ext4 -q -b 1024 -m 0 "$WORK/disk-$CASE.img" 2>/dev/null || return 1
  mount -o loop "$WORK/disk-$CASE.img" "$DATA" 2>/dev/null || return 1
  MOUNTS+=("$DATA")
  played_store
  dd if=/dev/zero of="$DATA/filler" bs=1k 2>/dev/null
  truncate -s "-$1K" "$DATA/filler"
  sync
}
check_small_disk() {
  [ "$(sqlite3 "$DATA/store.sqlite" 'PRAGMA integrity_check')" = ok ] || fail "the store is damaged"
  case "$(value SCORE)" in
    690) ;;
    640) grep -q "database or disk is full\|No space left" "$OUT" || fail "not saved, and no line says the disk is full" ;;
    *) fail "the stored score was lost (SCORE $(value SCORE))" ;;
  esac
}
for free in 12 24 36; do
  eval "setup_small_disk_${free}k() { small_disk $free; }; check_small_disk_${free}k() { check_small_disk; }"
done

setup_bad_settings() {
  mkdir -p "$DATA"
  printf '%s\n' "# deployment" "this line has no equals sign" "no.such.key = 12" "= a value without a key" \
    "admob.app_id = " "store.game_page = not a url at all" >"$DATA/settings.ini"
  printf '\x00\xff\xfe binary tail\n' >>"$DATA/settings.ini"
  cp "$DATA/settings.ini" "$WORK/original"
}
check_bad_settings() {
  cmp -s "$DATA/settings.ini" "$WORK/original" || fail "settings.ini was rewritten"
  check_missing_image
}

# name | exit code | a log line that must appear (grep -E)
CASES=(
  "garbage_store|0|store: store\.sqlite is not a store \(not a database\); moved it aside to store\.sqlite\.corrupt-"
  "truncated_store|0|store: store\.sqlite is not a store \(.*\); moved it aside to store\.sqlite\.corrupt-"
  "other_schema|0|store: store\.sqlite is not a store \(its kv table has other columns\); moved it aside"
  "no_kv_table|0|store: store\.sqlite is not a store \(it has no kv table\); moved it aside"
  "orphan_journal|0|store: found journal files without store\.sqlite; moved them aside as store\.sqlite\.corrupt-"
  "store_is_a_folder|0|store: store\.sqlite is not a store \(a folder\); moved it aside"
  "read_only_folder|0|store: cannot save to .*Read-only file system.*progress stays in memory and the next save tries again"
  "disk_full|0|store: cannot save to .*(database or disk is full|disk I/O error: No space left on device).*progress stays in memory"
  "missing_assets|1|quillmere: asset folder not found: .*no-such-assets"
  "missing_image|0|missing image: Main_BG\.png"
  "missing_sound|0|missing sound: click\.mp3"
  "missing_particle|0|missing particle file: dressParticle\.plist"
  "malformed_particle|0|malformed particle file: dressParticle\.plist \(.+\)"
  "bad_settings|0|settings\.ini line 2: expected 'key = value', line skipped \(3 bad lines in all"
  "store_dangling_link|0|store: store\.sqlite is not a store \(a link that leads nowhere\); moved it aside"
  "store_link_loop|0|store: store\.sqlite is not a store \(a link loop\); moved it aside"
  "store_link_to_device|0|store: store\.sqlite is not a store \(a link to a device\); moved it aside"
  "store_fifo|0|store: store\.sqlite is not a store \(a FIFO\); moved it aside"
  "wal_is_a_folder|0|store: store\.sqlite-wal is a folder, not a file; moved it aside to store\.sqlite\.corrupt-.*-wal"
  "shm_is_a_folder|0|store: store\.sqlite-shm is a folder, not a file; moved it aside to store\.sqlite\.corrupt-.*-shm"
  "hot_journal_foreign|0|store: store\.sqlite is not a store \(it has no kv table\); moved it aside"
  "foreign_index_only|0|store: store\.sqlite is not a store \(it has no kv table\); moved it aside"
  "trigger_store|0|store: store\.sqlite is not a store \(it holds other things \(trigger no_change\)\); moved it aside"
  "check_store|0|store: store\.sqlite is not a store \(its kv table has constraints of its own\); moved it aside"
  "overflow_values|0|store: 1 stored values lie outside the integer range \(SCORE\)"
  "double_slash_path|0|Quillmere starting"
  "long_path|0|store: the data folder's path is too long for the store \([0-9]+ bytes; .*\); progress is not saved"
  "settings_fifo|0|settings\.ini is a FIFO, not a settings file; using defaults"
  "settings_link_to_zero|0|settings\.ini is a device, not a settings file; using defaults"
  "huge_settings|0|settings\.ini is larger than 64 KiB, not a settings file; using defaults"
  "many_bad_settings|0|settings\.ini line 1: expected 'key = value', line skipped \([0-9]+ bad lines in all"
  "particle_fifo|0|unreadable particle file: dressParticle\.plist \(a FIFO, not a file\)"
  "particle_link_to_zero|0|unreadable particle file: dressParticle\.plist \(a device, not a file\)"
  "huge_particle|0|unreadable particle file: dressParticle\.plist \(larger than 1 MiB\)"
  "particle_texture_outside|0|particle file StarRoundParticle\.plist: its texture name leaves the asset folder \(\.\./\.\./\.\./\.\./etc/passwd\)"
  "missing_play_button|0|missing image: Main_Play\.png"
  "truncated_font|0|unreadable font: fonts/WendyOne-Regular\.ttf \(its glyphs cannot be read\); its texts are drawn in /"
  "quit_after_find|0|Quillmere starting"
  "full_tmpdir|0|Quillmere starting"
  "small_disk_12k|0|Quillmere starting"
  "small_disk_24k|0|Quillmere starting"
  "small_disk_36k|0|Quillmere starting"
)

for row in "${CASES[@]}"; do
  IFS='|' read -r CASE want pattern <<<"$row"
  DATA="$WORK/data-$CASE"
  OUT="$WORK/out-$CASE"
  RSS="$WORK/rss-$CASE"
  ASSET_DIR="$ASSETS"
  DATA_ARG=
  QUIT=8
  RUN_ENV=()
  if ! "setup_$CASE"; then
    echo "SKIP: $CASE: cannot set it up here (a tmpfs mount needs root with mount rights)"
    skips=$((skips + 1))
    continue
  fi
  # Nothing may hang the launch (a FIFO): every run has a time limit.
  timeout 120 /usr/bin/time -f %M -o "$RSS" env "${RUN_ENV[@]}" \
    "$BIN" --headless --assets "$ASSET_DIR" --quit-after "$QUIT" --script "$TAPS" --data-dir "${DATA_ARG:-$DATA}" >"$OUT" 2>&1
  got=$?
  [ "$got" = 124 ] && fail "the program hung (stopped after 120 s)"
  before=$fails
  [ "$got" = "$want" ] || fail "exit code $got, wanted $want: $(grep -v 'Use_Obj\|POSX' "$OUT" | head -5)"
  grep -Eq -- "$pattern" "$OUT" || fail "no log line matching: $pattern
$(grep -v 'Use_Obj\|POSX' "$OUT" | head -12)"
  if grep -Eq "Sanitizer|runtime error:|Segmentation|Aborted|terminate called" "$OUT"; then
    fail "the program crashed or misbehaved: $(grep -Em3 'Sanitizer|runtime error:|Segmentation|Aborted|terminate' "$OUT")"
  fi
  "check_$CASE"
  [ "$fails" = "$before" ] && echo "ok: $CASE"
done

echo "bad_files: ${#CASES[@]} cases, $fails failures, $skips skipped"
exit $((fails > 0))
