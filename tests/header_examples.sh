#!/usr/bin/env bash
# Every C++ example in an engine header compiles. An example is a block of
# comment lines between "// ```cpp" and "// ```"; each becomes the body of
# a member function of a scene (so `this` is a node, and a `return` may hand
# back a number), in a file that includes its header first, then the
# engine's core headers; an example's own #include lines go to the top.
# Prose and shell examples stay unfenced.
#   bash tests/header_examples.sh SOURCE_DIR CXX [compiler flags...]
# QM_EXAMPLES_SKIP names a folder left out (the desktop back end in a build
# without SDL).
set -euo pipefail
ROOT=$(cd "${1:?usage: header_examples.sh SOURCE_DIR CXX [flags...]}" && pwd)
CXX=${2:?usage: header_examples.sh SOURCE_DIR CXX [flags...]}
shift 2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$ROOT"

core=()
while IFS= read -r h; do core+=("$h"); done < <(find engine -path engine/backend -prune -o -name '*.hpp' -print | sort)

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
    for h in "${core[@]}"; do echo "#include \"$h\""; done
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
done < <(find engine -name '*.hpp' | sort)
wait
failed=$((failed + $(find "$WORK" -name '*.failed' | wc -l)))

((examples > 0)) || { echo "FAIL: no fenced examples found under engine/"; exit 1; }
if ((failed)); then
  echo "FAIL: $failed headers with examples that do not compile"
  exit 1
fi
echo "engine headers: $examples examples compile"
