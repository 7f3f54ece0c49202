#!/usr/bin/env bash
# Tests the site's tools (pack rules, server), then runs the end-to-end
# check of a browser build in headless Chromium (the check serves the site
# itself on 127.0.0.1); first prints what the start downloads.
#   tests/web/run.sh [SITE_DIR] [SHOTS_DIR]      # default build-web/site
# Chromium: `chromium` on PATH, or QM_CHROMIUM. Node: `node` on PATH, or
# QM_NODE (e.g. Debian 12's own Node 18).
set -euo pipefail
cd "$(dirname "$0")/../.."
SITE=${1:-build-web/site}
SHOTS=${2:-}
NODE=${QM_NODE:-node}
{ [ -f "$SITE/index.html" ] && [ -f "$SITE/sw.js" ]; } || { echo "web-test: no built page in $SITE" >&2; exit 1; }
command -v "${QM_CHROMIUM:-chromium}" >/dev/null || { echo "web-test: no chromium (apt-get install chromium, or set QM_CHROMIUM)" >&2; exit 1; }
[ -d node_modules/playwright-core ] || { echo "web-test: playwright-core missing: run npm ci" >&2; exit 1; }

# The site's tools first: the pack rules and the server.
python3 tests/web/make_site_test.py
python3 tests/web/serve_test.py
echo "web-test: node $("$NODE" --version), $("${QM_CHROMIUM:-chromium}" --version 2>/dev/null | head -1)"
for f in "$SITE"/quillmere.*.wasm "$SITE"/quillmere.*.js "$SITE"/packs/start.*.bin "$SITE"/packs/2x/start.*.bin; do
  sent=$(stat -c %s "$f")
  for twin in "$f.br" "$f.gz"; do [ -f "$twin" ] && { sent=$(stat -c %s "$twin"); break; }; done
  printf 'web-test: %-40s %6d KiB, %6d KiB as sent\n' "${f#"$SITE"/}" $(( $(stat -c %s "$f") / 1024 )) $(( sent / 1024 ))
done
"$NODE" tests/web/e2e_web.mjs "$SITE" "$SHOTS"
"$NODE" tests/web/saves_web.mjs "$SITE" "$SHOTS"
"$NODE" tests/web/zoom_web.mjs "$SITE"
"$NODE" tests/web/gamepad_web.mjs "$SITE"
