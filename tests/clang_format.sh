#!/usr/bin/env bash
# Every C++ source of the tree is laid out as .clang-format says, so a diff
# shows only what changed. Files a generator writes are left to the generator. Prints the files that are not and how to mend them.
#   bash tests/clang_format.sh SOURCE_DIR
# Exits 77 (ctest's skip) where clang-format is not installed.
set -euo pipefail
ROOT=$(cd "${1:?usage: clang_format.sh SOURCE_DIR}" && pwd)
command -v clang-format >/dev/null || { echo "SKIP: clang-format is not installed"; exit 77; }
cd "$ROOT"

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(find engine game tools tests bench fuzz \
  -type d -name 'build*' -prune -o -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)
((${#files[@]})) || { echo "FAIL: no C++ sources found under $ROOT"; exit 1; }

bad=()
checked=0
for f in "${files[@]}"; do
  # Files a tool writes keep the tool's layout; the tool's own test compares them.
  head -n 5 "$f" | grep -q 'Written by tools/' && continue
  checked=$((checked + 1))
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  printf 'FAIL: not formatted: %s\n' "${bad[@]}"
  echo "mend with: clang-format -i ${bad[*]}"
  exit 1
fi
echo "clang-format: $checked files as .clang-format lays them out"
