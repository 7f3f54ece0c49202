#!/usr/bin/env python3
"""tools/web/serve.py answers as a web host would: the smallest compressed
twin the browser's Accept-Encoding takes (brotli, then gzip, q=0 refusing), the types a browser insists on (a wasm module
compiles while it downloads only as application/wasm), hashed names kept for
a year and the rest checked each time (a 304 for an unchanged ETag), and
nothing outside the site.

    python3 tests/web/serve_test.py
"""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "tools", "web", "serve.py")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        root = cls.site.name
        files = {
            "index.html": b"<!doctype html><title>page</title>" * 20,
            "quillmere.0123456789ab.wasm": b"\0asm" + b"\1" * 4000,
            "packs/level1.0123456789ab.bin": b"\x89PNG" + bytes(range(256)) * 4,
            "sw.js": b"self.addEventListener('fetch', () => {});" * 10,
        }
        for rel, data in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        for rel in ("index.html", "quillmere.0123456789ab.wasm"):
            with open(os.path.join(root, rel + ".gz"), "wb") as f:
                f.write(gzip.compress(files[rel]))
        # The server never decodes: a marked stand-in shows which twin went out.
        cls.brotli_twin = b"brotli twin of the program"
        with open(os.path.join(root, "quillmere.0123456789ab.wasm.br"), "wb") as f:
            f.write(cls.brotli_twin)
        cls.files = files
        with open(os.path.join(os.path.dirname(root), "secret.txt"), "w") as f:
            f.write("outside the site")
        cls.server = subprocess.Popen([sys.executable, SERVE, "--port", "0", root], stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.rsplit(":", 1)[1].strip("/\n"))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        os.remove(os.path.join(os.path.dirname(cls.site.name), "secret.txt"))
        cls.site.cleanup()

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("GET", path, headers=headers or {})
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_types_compression_and_caching(self):
        wasm, forever = "/quillmere.0123456789ab.wasm", "public, max-age=31536000, immutable"
        cases = [
            # path, Accept-Encoding, type, coding sent, caching
            ("/", "gzip, deflate, br, zstd", "text/html; charset=utf-8", "gzip", "no-cache"),  # no .br twin
            ("/index.html", None, "text/html; charset=utf-8", None, "no-cache"),
            (wasm, "gzip, deflate, br, zstd", "application/wasm", "br", forever),
            (wasm, "gzip", "application/wasm", "gzip", forever),
            (wasm, "br;q=0, gzip;q=0.5", "application/wasm", "gzip", forever),
            (wasm, "BR", "application/wasm", "br", forever),
            (wasm, "identity", "application/wasm", None, forever),
            ("/packs/level1.0123456789ab.bin", "gzip, br", "application/octet-stream", None, forever),
            ("/sw.js", "gzip, br", "text/javascript; charset=utf-8", None, "no-cache"),
        ]
        for path, accepts, kind, coding, caching in cases:
            with self.subTest(path=path, accepts=accepts):
                r, body = self.get(path, {"Accept-Encoding": accepts} if accepts else {})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Type"), kind)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(r.getheader("Cache-Control"), caching)
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                rel = "index.html" if path == "/" else path[1:]
                if coding == "br":
                    self.assertEqual(body, self.brotli_twin)
                else:
                    self.assertEqual(gzip.decompress(body) if coding == "gzip" else body, self.files[rel])

    def test_each_coding_has_its_own_etag(self):
        # A cache between must not answer a gzip-only browser with a brotli body.
        tags = {self.get("/quillmere.0123456789ab.wasm", {"Accept-Encoding": a} if a else {})[0].getheader("ETag")
                for a in ("br", "gzip", None)}
        self.assertEqual(len(tags), 3)

    def test_an_unchanged_file_is_not_sent_again(self):
        r, _ = self.get("/sw.js")
        etag = r.getheader("ETag")
        self.assertTrue(etag)
        again, body = self.get("/sw.js", {"If-None-Match": etag})
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        other, _ = self.get("/sw.js", {"If-None-Match": '"stale"'})
        self.assertEqual(other.status, 200)

    def test_nothing_outside_the_site_or_missing(self):
        for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/packs/../../secret.txt", "/nope.js",
                     "/index.html.gz", "/quillmere.0123456789ab.wasm.br"):
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside the site", body)


if __name__ == "__main__":
    unittest.main()
