#!/usr/bin/env python3
"""Serves a browser build the way a web host would, on 127.0.0.1 only.

    serve.py [--port N] SITE_DIR        # port 0: a free one, named on the first line

- A file with compressed twins (made at build time: .br, .gz) goes out as
  the smallest twin the browser's Accept-Encoding takes (q=0 refuses one).
- Types: application/wasm, text/javascript, application/manifest+json, ...
- QM_SERVE_LOG=1 logs each request with the body bytes sent (stderr).
- Caching: files whose names carry their content's hash (packs, program,
  page script) are kept for a year without asking again; the page, its
  worker and the manifest are checked every time (ETag, 304 when unchanged).
"""
import argparse
import email.utils
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".bin": "application/octet-stream",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
FOREVER = "public, max-age=31536000, immutable"
CHECK = "no-cache"
TWINS = (("br", ".br"), ("gzip", ".gz"))  # smallest first


def accepted(header):
    """The codings an Accept-Encoding header takes ("gzip, br;q=0.8, zstd;q=0" -> {gzip, br})."""
    taken = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            k, _, v = p.strip().partition("=")
            if k.strip().lower() == "q":
                try:
                    q = float(v)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    site = "."

    def log_message(self, fmt, *args):
        if os.environ.get("QM_SERVE_LOG"):
            super().log_message(fmt, *args)

    def log_request(self, code="-", size="-"):
        pass  # each answer logs itself, with the body bytes it sent

    def sent(self, code, size):
        self.log_message('"%s" %s %d', self.requestline, code, size)

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        rel = os.path.normpath(path.lstrip("/")) if path not in ("", "/") else "index.html"
        if rel.startswith("..") or os.path.isabs(rel):
            return self.fail(404)
        full = os.path.join(self.site, rel)
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        if not os.path.isfile(full) or full.endswith(tuple(ext for _, ext in TWINS)):
            return self.fail(404)
        send, encoding = full, None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for name, ext in TWINS:
            if name in taken and os.path.isfile(full + ext):
                send, encoding = full + ext, name
                break
        st = os.stat(send)
        etag = f'"{st.st_size:x}-{int(st.st_mtime_ns):x}{"-" + encoding if encoding else ""}"'
        cache = FOREVER if HASHED.search(rel) else CHECK
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.sent(304, 0)
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(st.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if head:
            self.sent(200, 0)
            return
        done = 0
        with open(send, "rb") as f:
            while True:
                chunk = f.read(65536)
                if not chunk:
                    break
                try:
                    self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    break
                done += len(chunk)
        self.sent(200, done)

    def fail(self, code):
        body = f"{code}\n".encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", CHECK)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        self.sent(code, len(body))


def main():
    ap = argparse.ArgumentParser(description="Serves a browser build on 127.0.0.1.")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("site")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: no page in {args.site} (make web first)")
    Handler.site = os.path.abspath(args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print(f"serving {args.site} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
