#!/usr/bin/env bash
# Serves a browser build on 127.0.0.1 (a free port) and runs the end-to-end
# check in headless Chromium against it; then prints the download sizes.
#   tests/web/run.sh [SITE_DIR] [SHOTS_DIR]      # default build-web/site
# Chromium: `chromium` on PATH, or QM_CHROMIUM.
set -euo pipefail
cd "$(dirname "$0")/../.."
SITE=${1:-build-web/site}
SHOTS=${2:-}
[ -f "$SITE/index.html" ] && [ -f "$SITE/quillmere.wasm" ] || { echo "web-test: no built page in $SITE" >&2; exit 1; }
command -v "${QM_CHROMIUM:-chromium}" >/dev/null || { echo "web-test: no chromium (apt-get install chromium, or set QM_CHROMIUM)" >&2; exit 1; }
[ -d node_modules/playwright-core ] || { echo "web-test: playwright-core missing: run npm ci" >&2; exit 1; }

WORK=$(mktemp -d)
SERVER=""
cleanup() {
  if [ -n "$SERVER" ]; then
    kill "$SERVER" 2>/dev/null || true
    wait "$SERVER" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Port 0: the system picks a free one; the server names it in its first line.
python3 -u -m http.server --bind 127.0.0.1 0 -d "$SITE" >"$WORK/server.log" 2>&1 &
SERVER=$!
PORT=""
for _ in $(seq 100); do
  PORT=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$WORK/server.log" | head -1)
  [ -n "$PORT" ] && break
  kill -0 "$SERVER" 2>/dev/null || { cat "$WORK/server.log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$PORT" ] || { echo "web-test: the web server did not start" >&2; exit 1; }

for f in quillmere.wasm quillmere.data quillmere.js; do
  printf 'web-test: %-15s %6d KiB, %6d KiB gzipped\n' "$f" $(( $(stat -c %s "$SITE/$f") / 1024 )) \
    $(( $(gzip -9 -c "$SITE/$f" | wc -c) / 1024 ))
done
node tests/web/e2e_web.mjs "http://127.0.0.1:$PORT/" "$SHOTS"
