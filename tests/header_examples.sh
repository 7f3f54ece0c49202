#!/usr/bin/env bash
# Every C++ example in a header of one part (engine or game) compiles. An
# example is a block of comment lines between "// ```cpp" and "// ```";
# each becomes the body of a member function of a scene (so `this` is a
# node, and a `return` may hand back a number), in a file that includes its
# header first, then the headers an example of that part may take for
# granted: the engine's core headers, and for the game every game header
# too. An example's own #include lines go to the top. Prose and shell
# examples stay unfenced.
#   bash tests/header_examples.sh SOURCE_DIR engine|game CXX [compiler flags...]
# QM_EXAMPLES_SKIP names a folder left out (the desktop back end in a build
# without SDL).
set -euo pipefail
usage="usage: header_examples.sh SOURCE_DIR engine|game CXX [flags...]"
ROOT=$(cd "${1:?$usage}" && pwd)
PART=${2:?$usage}
CXX=${3:?$usage}
shift 3
[[ "$PART" == engine || "$PART" == game ]] || { echo "$usage"; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$ROOT"

context=()
while IFS= read -r h; do context+=("$h"); done < <(find engine -path engine/backend -prune -o -name '*.hpp' -print | sort)
if [[ "$PART" == game ]]; then
  while IFS= read -r h; do context+=("$h"); done < <(find game -name '*.hpp' | sort)
fi

examples=0
failed=0
while IFS= read -r header; do
  [[ -n "${QM_EXAMPLES_SKIP:-}" && "$header" == "$QM_EXAMPLES_SKIP"/* ]] && continue
  out="$WORK/$(echo "$header" | tr '/.' '__').cpp"
  # Each fenced block becomes one function; the rest of the file is skipped.
  rc=0
  awk -v header="$header" -v includes="$out.includes" '
    BEGIN { n = 0; inside = 0 }
    /^\/\/ *```cpp *$/ { inside = 1; n++; printf "struct Example_%d : engine::Scene { int example(); };\nint Example_%d::example() {\n#line %d \"%s\"\n", n, n, NR + 1, header; next }
    inside && /^\/\/ *``` *$/ { inside = 0; print "    return 0;\n}"; next }
    inside { sub(/^\/\/ */, "    "); if ($0 ~ /^ *#include/) { sub(/^ */, ""); print > includes; print ""; next } print; next }
    END { if (inside) { print header ": unclosed example" > "/dev/stderr"; exit 1 } if (n == 0) exit 2 }
  ' "$header" > "$out.body" || rc=$?
  ((rc == 2)) && continue  # no examples here
  if ((rc)); then
    failed=$((failed + 1))
    continue
  fi
  {
    echo "#include \"$header\""
    for h in "${context[@]}"; do echo "#include \"$h\""; done
    [[ -f "$out.includes" ]] && cat "$out.includes"
    echo "#include <cstdio>"
    echo "#include <memory>"
    echo "#include <string>"
    echo "#include <vector>"
    cat "$out.body"
  } > "$out"
  count=$(grep -c '^struct Example_' "$out")
  examples=$((examples + count))
  # Compiled a few at a time; a failure leaves a mark named for its header.
  while (($(jobs -rp | wc -l) >= ${QM_EXAMPLE_JOBS:-4})); do wait -n || true; done
  (
    "$CXX" -std=c++20 -fsyntax-only -I "$ROOT" "$@" "$out" ||
      { echo "FAIL: an example in $header does not compile"; touch "$out.failed"; }
  ) &
done < <(find "$PART" -name '*.hpp' | sort)
wait
failed=$((failed + $(find "$WORK" -name '*.failed' | wc -l)))

((examples > 0)) || { echo "FAIL: no fenced examples found under $PART/"; exit 1; }
if ((failed)); then
  echo "FAIL: $failed headers with examples that do not compile"
  exit 1
fi
echo "$PART headers: $examples examples compile"
