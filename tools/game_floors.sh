#!/usr/bin/env bash
# The game's rooms (the folders under game/) stand on floors, and a file
# includes headers from its own floor or from the floors below, never from
# above: the ground knows no screen, a screen knows no program. This prints
# the include graph between the rooms, every arrow marked "up" that breaks
# the rule; with --check it prints only what runs up and fails on it (or on
# a room that has no floor yet).
#   bash tools/game_floors.sh [--check] SOURCE_DIR
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
ROOT=$(cd "${1:?usage: game_floors.sh [--check] SOURCE_DIR}" && pwd)
cd "$ROOT"
[[ -d game ]] || { echo "FAIL: no game/ folder under $ROOT"; exit 1; }

# Bottom first. Rooms on one floor may include each other.
FLOORS=(
  "app levels"  # the ground: globals, store keys, scaling, saved progress; the level data
  "ui ads"      # the interface kit; the ad names, listeners and video request
  "menus play"  # the screens: each creates the next one on a scene change
  "desktop"     # the program: main.cpp, its options, the launcher it boots
)
declare -A floor_of=()
for i in "${!FLOORS[@]}"; do
  for room in ${FLOORS[$i]}; do floor_of[$room]=$i; done
done

faults=0
for dir in game/*/; do
  room=${dir#game/}
  room=${room%/}
  if [[ -z ${floor_of[$room]+set} ]]; then
    echo "FAIL: game/$room has no floor: give it one in tools/game_floors.sh"
    faults=1
  fi
done

# Every '#include "game/<room>/..."' of a file under game/<room>/, as
# "from to file header".
includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' game |
  sed -E 's|^game/([^/]+)/([^:]*):[0-9]+:[^"]*"game/([^/]+)/([^"]*)".*|\1 \3 game/\1/\2 game/\3/\4|' || true)

declare -A count=()
ups=""
while read -r from to file header; do
  [[ -n $from && $from != "$to" ]] || continue
  count["$from $to"]=$((${count["$from $to"]:-0} + 1))
  if [[ -n ${floor_of[$from]+set} && -n ${floor_of[$to]+set} ]] && ((floor_of[$to] > floor_of[$from])); then
    ups+="$file includes $header"$'\n'
  fi
done <<<"$includes"

if ((check)); then
  if [[ -n $ups ]]; then
    echo "FAIL: includes that run up a floor:"
    printf '%s' "$ups"
    faults=1
  fi
  ((faults == 0)) && echo "game/: no include runs up a floor"
  exit "$faults"
fi

echo "floors, bottom first:"
for i in "${!FLOORS[@]}"; do echo "  $i: ${FLOORS[$i]}"; done
echo "includes between rooms (lines):"
for pair in "${!count[@]}"; do
  read -r from to <<<"$pair"
  mark=""
  if [[ -n ${floor_of[$from]+set} && -n ${floor_of[$to]+set} ]] && ((floor_of[$to] > floor_of[$from])); then
    mark="  up"
  fi
  printf '  %-8s -> %-8s %3d%s\n' "$from" "$to" "${count[$pair]}" "$mark"
done | sort
exit "$faults"
