#!/usr/bin/env bash
# The engine knows nothing of the game: no file under engine/ includes a
# game header, by any path that reaches game/ (quotes or angle brackets,
# with or without ../ in front).
#   bash tests/engine/no_game_includes.sh SOURCE_DIR
set -euo pipefail
ROOT=$(cd "${1:?usage: no_game_includes.sh SOURCE_DIR}" && pwd)
cd "$ROOT"
[[ -d engine ]] || { echo "FAIL: no engine/ folder under $ROOT"; exit 1; }

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./|\./)*game/'
if found=$(grep -rnE "$pattern" engine); then
  echo "FAIL: the engine includes game code:"
  echo "$found"
  exit 1
fi
echo "engine/: no game includes"
