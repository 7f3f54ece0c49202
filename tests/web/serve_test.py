#!/usr/bin/env python3
"""tools/web/serve.py answers as a web host would: gzip twins only to a
browser that accepts them, the types a browser insists on (a wasm module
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
        cases = [
            # path, accepts gzip, type, gzip sent, caching
            ("/", True, "text/html; charset=utf-8", True, "no-cache"),
            ("/index.html", False, "text/html; charset=utf-8", False, "no-cache"),
            ("/quillmere.0123456789ab.wasm", True, "application/wasm", True, "public, max-age=31536000, immutable"),
            ("/packs/level1.0123456789ab.bin", True, "application/octet-stream", False,
             "public, max-age=31536000, immutable"),
            ("/sw.js", True, "text/javascript; charset=utf-8", False, "no-cache"),
        ]
        for path, accepts, kind, gzipped, caching in cases:
            with self.subTest(path=path, accepts=accepts):
                r, body = self.get(path, {"Accept-Encoding": "gzip, br"} if accepts else {})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Type"), kind)
                self.assertEqual(r.getheader("Content-Encoding") == "gzip", gzipped)
                self.assertEqual(r.getheader("Cache-Control"), caching)
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                rel = "index.html" if path == "/" else path[1:]
                self.assertEqual(gzip.decompress(body) if gzipped else body, self.files[rel])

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
                     "/index.html.gz"):
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside the site", body)


if __name__ == "__main__":
    unittest.main()
