#!/usr/bin/env bash
# Every shell script of the source tree passes shellcheck: the *.sh and *.bash
# files and the files without an extension that start with a shell's #! line
# (.ci/run). The .shellcheckrc at the top lets it follow the sourced helpers.
#   bash tests/shellcheck.sh SOURCE_DIR
# Exits 77 (ctest's skip) where shellcheck is not installed.
set -euo pipefail
ROOT=$(cd "${1:?usage: shellcheck.sh SOURCE_DIR}" && pwd)
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck is not installed"; exit 77; }
cd "$ROOT"

scripts=()
while IFS= read -r -d '' f; do
  case "${f##*/}" in
    *.sh | *.bash) scripts+=("$f") ;;
    *.*) ;;
    *) head -c 80 "$f" | head -n 1 | grep -qE '^#!.*[/ ](ba)?sh$' && scripts+=("$f") ;;
  esac
done < <(find . -type d \( -name .git -o -name node_modules -o -name 'build*' \) -prune \
  -o -type f -print0 | sort -z)
((${#scripts[@]})) || { echo "FAIL: no shell scripts found under $ROOT"; exit 1; }

if shellcheck "${scripts[@]}"; then
  echo "shellcheck: ${#scripts[@]} scripts clean"
else
  echo "FAIL: shellcheck found the faults above"
  exit 1
fi
