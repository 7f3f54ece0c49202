#!/usr/bin/env bash
# Bad files and bad places, one table: each case spoils one thing (the store
# file, its folder, the disk, the asset folder, one asset, the settings),
# runs the headless program through the menus into level 1 (a find and a
# miss), and checks the exit code, the log line that names the fault, that
# nothing crashed, and that nothing already stored was lost or overwritten.
#   bash tests/e2e/bad_files.sh BUILD_DIR
# Cases that need a mount (read-only folder, full disk) skip, saying why,
# where mounting is not permitted.
set -uo pipefail
BUILD=${1:?usage: bad_files.sh BUILD_DIR}
export QM_LOG=debug  # the checks below read the debug lines
BIN="$BUILD/bin/quillmere"
ASSETS="$BUILD/assets"
[ -x "$BIN" ] || { echo "FAIL: $BIN not built"; exit 1; }
[ -d "$ASSETS" ] || { echo "FAIL: $ASSETS not built"; exit 1; }
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 0; }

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
value() { sqlite3 "$DATA/store.sqlite" "SELECT value FROM kv WHERE key = '$1'" 2>/dev/null; }

# A store as a player who scored 640 and has 5 hints leaves it.
played_store() {
  "$BIN" --headless --quit-after 1 --data-dir "$DATA" >/dev/null 2>&1
  sqlite3 "$DATA/store.sqlite" "UPDATE kv SET value = 640 WHERE key = 'SCORE';
                                UPDATE kv SET value = 5 WHERE key = 'NHINTS'; PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
}

# The moved-aside file is the original byte for byte.
kept_aside() {
  local aside
  aside=$(ls "$DATA" | grep '^store\.sqlite\.corrupt-[0-9TZ]*$' | head -1)
  [ -n "$aside" ] || { fail "the bad store was not moved aside (folder: $(ls "$DATA" | tr '\n' ' '))"; return; }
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
  aside=$(ls "$DATA" | grep '^store\.sqlite\.corrupt-.*-wal$' | head -1)
  [ -n "$aside" ] && cmp -s "$DATA/$aside" "$WORK/original" || fail "the orphan log was not kept aside unchanged"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
}

setup_store_is_a_folder() {
  mkdir -p "$DATA/store.sqlite/inside"
  echo keep >"$DATA/store.sqlite/inside/note"
}
check_store_is_a_folder() {
  local aside
  aside=$(ls "$DATA" | grep '^store\.sqlite\.corrupt-[0-9TZ]*$' | head -1)
  [ -n "$aside" ] && [ "$(cat "$DATA/$aside/inside/note" 2>/dev/null)" = keep ] ||
    fail "the folder in the store's place was not kept with its contents"
  [ "$(value SCORE)" = 50 ] || fail "the new store did not save the run (SCORE $(value SCORE))"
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
  "store_is_a_folder|0|store: store\.sqlite is not a store \(not a database\); moved it aside"
  "read_only_folder|0|store: cannot save to .*progress stays in memory and the next save tries again"
  "disk_full|0|store: cannot save to .*(full|disk).*progress stays in memory"
  "missing_assets|1|quillmere: asset folder not found: .*no-such-assets"
  "missing_image|0|missing image: Main_BG\.png"
  "missing_sound|0|missing sound: click\.mp3"
  "missing_particle|0|missing particle file: dressParticle\.plist"
  "malformed_particle|0|malformed particle file: dressParticle\.plist \(.+\)"
  "bad_settings|0|settings\.ini line 2: expected 'key = value', line skipped"
)

for row in "${CASES[@]}"; do
  IFS='|' read -r CASE want pattern <<<"$row"
  DATA="$WORK/data-$CASE"
  OUT="$WORK/out-$CASE"
  ASSET_DIR="$ASSETS"
  if ! "setup_$CASE"; then
    echo "SKIP: $CASE: cannot mount a tmpfs here (needs root with mount rights)"
    skips=$((skips + 1))
    continue
  fi
  "$BIN" --headless --assets "$ASSET_DIR" --quit-after 8 --script "$TAPS" --data-dir "$DATA" >"$OUT" 2>&1
  got=$?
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
