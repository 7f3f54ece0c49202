#!/usr/bin/env python3
"""Lays out the browser build's site from the linked program and the assets.

    make_site.py --assets build/assets --program DIR --web web --out SITE

- The asset files go into packs (web/packs.txt says which file goes where):
  SITE/packs/<pack>.<hash>.bin, the files one after another; the page learns
  each file's place from the site description written into index.html.
- Two sets of packs: density 1 (the pictures of the asset folder) and, when
  the folder holds double-density twins (assets/2x/<name>), density 2 in
  SITE/packs/2x/, the same packs with each picture's twin in place of it
  (stored as 2x/<name>; a picture without a twin travels at 1x). The page
  fetches one set, the one that fits its screen.
- Packs named on a "later" line of web/packs.txt hold pictures that no
  screen waits for (hidden panels): the page fetches them in the
  background once what the game asked for is in, and every start pack
  carries image-sizes.txt, their pictures' sizes in design units, which
  the game's sprites are built from until the files arrive.
- The loading view shows a small preview of the menu's picture
  (LOADING_PICTURE) inline in index.html, painted with the page's first
  paint, where the first frame draws the picture itself.
- index.html gets that description (the build, the program, and per set
  the files the start needs with their download sizes and the packs) and
  the page's script (web/page.js) inline.
- sw.js (the offline cache) and the manifest (installing; icons from the
  art generator's icons/ folder, screenshots from the menu's and the first
  level's pictures) are written. Every file but index.html and sw.js has
  its content's hash in its name.
- A picture without alpha (a PNG of colour type grey or RGB, no tRNS)
  travels as a JPEG under its own name when that is at least a quarter
  smaller (the game's image loader reads a file by its content). Every
  other PNG travels as a palette PNG of at most 256 colours with their
  alpha (pngquant) when that reaches PNG_QUALITY and is at least a tenth
  smaller: the painted art keeps its look (PSNR 40 dB or more) at a third
  to a half of the bytes. Every JPEG's Huffman tables are optimised
  (jpegtran), which changes no pixel.
- Every file that gzip makes at least 5% smaller gets a .gz and a .br
  (brotli) twin beside it; tools/web/serve.py sends the smallest one the
  browser accepts. zstd is not made: at its strongest it comes out larger
  than brotli on the program, and every browser that accepts it accepts br.
- The JPEGs and the twins are kept by their content's hash in the cache
  folder (--cache, default SITE.cache): a build lays them out again without
  coding them again.
- sw.js learns the build's every file, so it keeps what the next build
  shares with this one and drops the rest.
- licences.txt (content-named too): the game's licence and credits, the
  font's licence, and the Debian copyright file of every library linked into
  the program (the libraries are built from those packages' sources; the
  page's loading screen links to it).
"""
import argparse
import base64
import concurrent.futures
import fnmatch
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import threading

START_LIMIT = 1024 * 1024  # the 1x start pack's budget, bytes
# The picture the loading view shows: the main menu's, which the first frame
# draws again, as a preview of PREVIEW_SIZE at PREVIEW_QUALITY (about 5 KB).
LOADING_PICTURE = "Main_BG.png"
PREVIEW_SIZE, PREVIEW_QUALITY = "384x288", 50
SIZE_TABLE = "image-sizes.txt"  # in every start pack (engine/backend/sdl/web_platform.cpp reads it)
DOUBLE = "2x"  # the twins' folder in the assets (engine::Assets::kDoubleFolder)
IMAGE_EXTENSIONS = (".png", ".jpg", ".jpeg")
COMPRESSIBLE_SAVING = 0.95  # compressed twins only when gzip gets at most this share of the file
JPEG_SAVING = 0.75  # an opaque PNG travels as a JPEG when that is at most this share of it
JPEG_QUALITY = 85  # no visible change on the game's painted backgrounds (PSNR about 46 dB)
PNG_SAVING = 0.9  # a palette PNG only when it is at most this share of the PNG
# pngquant's quality range (0-100): below the minimum it keeps the PNG as it
# is; the art comes out between 40 and 52 dB PSNR.
PNG_QUALITY = "80-98"
JOBS = max(1, int(os.environ.get("JOBS") or os.cpu_count() or 1))  # coders run at once
BROTLI_QUALITY = int(os.environ.get("QM_BROTLI_QUALITY", "11"))  # a test's throw-away site may ask less
# The libraries linked into the program, with the Debian package whose
# copyright file (/usr/share/doc/<package>/copyright) carries their licence.
LIBRARIES = [("SDL2", "libsdl2-dev"), ("SDL2_image", "libsdl2-image-dev"), ("SDL2_ttf", "libsdl2-ttf-dev"),
             ("SDL2_mixer", "libsdl2-mixer-dev"), ("FreeType", "libfreetype-dev"), ("HarfBuzz", "libharfbuzz-dev"),
             ("libpng", "libpng-dev"), ("libjpeg-turbo", "libjpeg62-turbo-dev"), ("zlib", "zlib1g-dev"),
             ("SQLite", "libsqlite3-dev"), ("pugixml", "libpugixml-dev")]


def licences_text(root, assets, docs="/usr/share/doc", common="/usr/share/common-licenses"):
    """The site's licences.txt; a missing source stops the build, naming it."""
    parts = [("Quillmere", os.path.join(root, "LICENSE")),
             ("Third-party material", os.path.join(root, "THIRD_PARTY.md")),
             ("Wendy One (the game font)", os.path.join(assets, "fonts", "OFL.txt")),
             ("Apache License 2.0 (the emoji pictures)", os.path.join(common, "Apache-2.0"))]
    parts += [(f"{name} (Debian {pkg})", os.path.join(docs, pkg, "copyright")) for name, pkg in LIBRARIES]
    out = []
    for title, path in parts:
        if not os.path.isfile(path):
            sys.exit(f"web: {path} is missing: the licences of {title} cannot be shipped")
        with open(path, encoding="utf-8", errors="replace") as f:
            out.append(f"{'=' * 78}\n{title}\n{'=' * 78}\n\n{f.read().rstrip()}\n")
    return "\n".join(out)


def read_rules(path):
    """The pack rules, and the packs that come later (a "later" line names them, in fetching order)."""
    rules, later = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) < 2:
                sys.exit(f"{path}:{number}: a pack name and at least one pattern")
            if line[0] == "later":
                if "start" in line[1:] or any("{" in n for n in line[1:]):
                    sys.exit(f"{path}:{number}: the start pack and per-level packs cannot come later")
                later += [n for n in line[1:] if n not in later]
                continue
            rules.append((line[0], line[1:], f"{path}:{number}"))
    return rules, later


def image_size(data):
    """(width, height) of a PNG or JPEG, or None."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    return jpeg_size(data) if data[:2] == b"\xff\xd8" else None


def size_table(assets, packs, later):
    """The start pack's table of the sizes of the later packs' pictures: "W H NAME" lines, design units.

    A screen builds its sprites before those packs are in: the table gives
    them their sizes (engine::Assets::expectImages reads it)."""
    lines = []
    for name in later:
        for stored in packs.get(name, []):
            if not stored.lower().endswith(IMAGE_EXTENSIONS):
                sys.exit(f"web: {stored} is in the later pack '{name}': only pictures can come after their screen")
            with open(os.path.join(assets, stored), "rb") as f:
                size = image_size(f.read(64 * 1024))
            if not size:
                sys.exit(f"web: {stored}: no PNG or JPEG size in its header")
            scale = 2 if stored.startswith(DOUBLE + "/") else 1
            shown = stored[len(DOUBLE) + 1:] if scale == 2 else stored
            lines.append(f"{size[0] / scale:g} {size[1] / scale:g} {shown}\n")
    return "".join(lines).encode()


def pack_name(template, n):
    """level{n} -> level7; numbers{n:10} -> numbers1 for 1..10, numbers2 for 11..20."""
    return re.sub(r"\{n(?::([0-9]+))?\}",
                  lambda m: str(n if not m.group(1) else (n - 1) // int(m.group(1)) + 1), template)


def pack_of(name, rules, used):
    """The pack a file belongs to (None: skipped), and marks the pattern used."""
    for pack, patterns, where in rules:
        for pattern in patterns:
            if "{n}" in pattern:
                regex = "^" + re.escape(pattern).replace(r"\{n\}", r"(?P<n>[0-9]+)").replace(r"\*", ".*") + "$"
                m = re.match(regex, name)
                if m:
                    used.add((where, pattern))
                    return None if pack == "skip" else pack_name(pack, int(m.group("n")))
            elif fnmatch.fnmatchcase(name, pattern):
                used.add((where, pattern))
                return None if pack == "skip" else pack
    return None


def asset_files(root):
    names = []
    for folder, _, files in os.walk(root):
        for f in files:
            names.append(os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/"))
    return sorted(names)


def set_files(names, densities):
    """(name the game asks for, file stored, density) for every file of each set.

    The 1x set holds the files outside the twins' folder; the 2x set the same
    names, with a picture's twin stored in its place where there is one."""
    twins = {n[len(DOUBLE) + 1:] for n in names if n.startswith(DOUBLE + "/")}
    out = []
    for density in densities:
        for n in names:
            if n.startswith(DOUBLE + "/"):
                continue
            twin = density == 2 and n in twins and n.lower().endswith(IMAGE_EXTENSIONS)
            out.append((n, f"{DOUBLE}/{n}" if twin else n, density))
    return out


def short_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def jpeg_size(data):
    """(width, height) from a JPEG's first frame header, or None."""
    pos = 2
    while pos + 9 < len(data) and data[pos] == 0xFF:
        marker, length = data[pos + 1], struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    return None


def pack_order(name):
    # start first, then the interface, then the levels in play order
    m = re.match(r"^level([0-9]+)$", name)
    return (2, int(m.group(1)), "") if m else (0 if name == "start" else 1, 0, name)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Coder:
    """JPEG and compressed twins, each kept in the cache folder by the hash of its input."""

    def __init__(self, cache):
        self.cache = cache
        self.convert = next((c for c in ("/usr/bin/convert", shutil.which("convert")) if c and os.path.isfile(c)), None)
        self.brotli = shutil.which("brotli")
        self.pngquant = shutil.which("pngquant")
        self.jpegtran = shutil.which("jpegtran")
        self.warned = set()
        os.makedirs(cache, exist_ok=True)

    def warn(self, what):
        if what not in self.warned:
            self.warned.add(what)
            print(f"web: {what}", file=sys.stderr)

    def cached(self, kind, data, make):
        key = os.path.join(self.cache, f"{hashlib.sha256(data).hexdigest()}.{kind}")
        if os.path.isfile(key):
            with open(key, "rb") as f:
                return f.read()
        out = make(data)
        if out is not None:
            part = f"{key}.{threading.get_ident()}.part"  # two coders may meet on the same picture
            write(part, out)
            os.replace(part, key)
        return out

    def run(self, command, data, quiet_codes=()):
        done = subprocess.run(command, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False,
                              env=dict(os.environ, OMP_NUM_THREADS="1"))
        if done.returncode in quiet_codes:
            return b""  # an answer kept like any other: the next build does not ask again
        if done.returncode != 0:
            self.warn(f"{command[0]} failed: {done.stderr.decode(errors='replace').strip()}")
            return None
        return done.stdout

    def picture(self, name, data):
        """The bytes a picture travels as: a JPEG for an opaque PNG when that pays, a palette PNG for the others."""
        lower = name.lower()
        if lower.endswith((".jpg", ".jpeg")):
            return self.optimised_jpeg(data)
        if not lower.endswith(".png"):
            return data
        if not png_without_alpha(data):
            return self.palette_png(data)
        if not self.convert:
            self.warn("no ImageMagick convert: pictures without alpha travel as PNG")
            return data
        jpeg = self.cached(f"q{JPEG_QUALITY}.jpg", data, lambda d: self.run(
            [self.convert, "png:-", "-strip", "-quality", str(JPEG_QUALITY), "-sampling-factor", "4:2:0", "jpg:-"], d))
        if not jpeg or len(jpeg) > len(data) * JPEG_SAVING:
            return self.palette_png(data)
        return self.optimised_jpeg(jpeg)

    def preview(self, data):
        """A small JPEG of the picture, for the page to paint before anything else is in (None: none)."""
        if not self.convert:
            self.warn("no ImageMagick convert: the loading view has no preview picture")
            return None
        small = self.cached(f"preview{PREVIEW_SIZE}q{PREVIEW_QUALITY}.jpg", data, lambda d: self.run(
            [self.convert, "-", "-resize", PREVIEW_SIZE, "-strip", "-quality", str(PREVIEW_QUALITY),
             "-sampling-factor", "4:2:0", "jpg:-"], d))
        return self.optimised_jpeg(small) if small and small[:2] == b"\xff\xd8" else None

    def palette_png(self, data):
        """The PNG in at most 256 colours with alpha, when that keeps PNG_QUALITY and pays; else as it is."""
        if not self.pngquant:
            self.warn("no pngquant: pictures with alpha travel as they are")
            return data
        # pngquant exits 99 below the quality asked (kept as an empty answer).
        small = self.cached(f"pq{PNG_QUALITY}.png", data, lambda d: self.run(
            [self.pngquant, f"--quality={PNG_QUALITY}", "--speed=3", "--strip", "-"], d, quiet_codes=(99,)))
        return small if small and small[:8] == data[:8] and len(small) <= len(data) * PNG_SAVING else data

    def optimised_jpeg(self, data):
        """The JPEG with optimised Huffman tables and no metadata: the same pixels, fewer bytes."""
        if not self.jpegtran:
            self.warn("no jpegtran: JPEGs travel as they are")
            return data
        small = self.cached("opt.jpg", data, lambda d: self.run([self.jpegtran, "-copy", "none", "-optimize"], d))
        return small if small and small[:2] == b"\xff\xd8" and len(small) < len(data) else data

    def twins(self, path):
        """Writes path.gz and path.br when worth it; the bytes the smallest one a browser takes weighs."""
        with open(path, "rb") as f:
            data = f.read()
        packed = self.cached("gz", data, lambda d: gzip.compress(d, compresslevel=9, mtime=0))
        if len(packed) > len(data) * COMPRESSIBLE_SAVING:
            return len(data)
        write(path + ".gz", packed)
        smallest = len(packed)
        if self.brotli:
            br = self.cached(f"q{BROTLI_QUALITY}.br", data, lambda d: self.run(
                [self.brotli, "-c", "-q", str(BROTLI_QUALITY), "-w", "24"], d))
            if br is not None and len(br) < len(packed):
                write(path + ".br", br)
                smallest = len(br)
        else:
            self.warn("no brotli on PATH: the site has gzip twins only")
        return smallest


def parallel(fn, items):
    """fn of each item, in order, JOBS at a time (the coders are other processes)."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
        return list(pool.map(fn, items))


def png_without_alpha(data):
    """True for an 8-bit grey or RGB PNG without a transparency chunk."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or len(data) < 33:
        return False
    depth, colour = data[24], data[25]
    if depth != 8 or colour not in (0, 2):
        return False
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"tRNS":
            return False
        if kind == b"IDAT":
            return True
        pos += 12 + length
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--program", required=True, help="folder with quillmere.js and quillmere.wasm")
    ap.add_argument("--web", required=True, help="the page's sources (web/)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--cache", help="where coded pictures and twins are kept (default: OUT.cache)")
    args = ap.parse_args()
    coder = Coder(args.cache or os.path.normpath(args.out) + ".cache")

    rules, later = read_rules(os.path.join(args.web, "packs.txt"))
    names = asset_files(args.assets)
    if SIZE_TABLE in names:
        sys.exit(f"web: the asset folder holds a {SIZE_TABLE}, the name of the site's own table")
    densities = [1, 2] if any(n.startswith(DOUBLE + "/") for n in names) else [1]
    used = set()
    packs_of_set = {d: {} for d in densities}
    for name, stored, density in set_files(names, densities):
        pack = pack_of(name, rules, used)
        if pack:
            packs_of_set[density].setdefault(pack, []).append(stored)
    for _, patterns, where in rules:
        for pattern in patterns:
            if (where, pattern) not in used and pattern != "*":
                # A renamed picture would otherwise fall silently into another pack.
                print(f"web: {where}: '{pattern}' matches no asset file", file=sys.stderr)
    if "start" not in packs_of_set[1]:
        sys.exit("web: no file is in the start pack")
    for name in later:
        if name not in packs_of_set[1]:
            print(f"web: the later pack '{name}' holds no file", file=sys.stderr)

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)

    # Every picture is coded once (the two sets share their 1x files), the
    # coders side by side.
    def coded(stored):
        with open(os.path.join(args.assets, stored), "rb") as src:
            return coder.picture(stored, src.read())
    stored_files = sorted({f for packs in packs_of_set.values() for files in packs.values() for f in files})
    travels = dict(zip(stored_files, parallel(coded, stored_files)))

    pack_lists = {}
    for density, packs in packs_of_set.items():
        folder = "packs" if density == 1 else f"packs/{DOUBLE}"
        pack_list = []
        for name in sorted(packs, key=pack_order):
            blob = bytearray()
            files = []
            for f in packs[name]:
                data = travels[f]
                files.append([f, len(blob), len(data)])
                blob += data
            if name == "start":
                table = size_table(args.assets, packs, later)
                files.append([SIZE_TABLE, len(blob), len(table)])
                blob += table
            url = f"{folder}/{name}.{short_hash(bytes(blob))}.bin"
            write(os.path.join(args.out, url), bytes(blob))
            entry = {"name": name, "url": url, "size": len(blob), "files": files}
            if name in later:
                entry["later"] = True
            pack_list.append(entry)
        pack_lists[density] = pack_list

    # Every file but the page and its worker carries its content's hash, so a
    # copy kept anywhere (browser, offline cache, a host's cache) is never
    # stale, and one two builds share is the same file to both.
    named = {}
    for src in (os.path.join(args.program, "quillmere.js"), os.path.join(args.program, "quillmere.wasm")):
        with open(src, "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(os.path.basename(src))
        named[stem + ext] = f"{stem}.{short_hash(data)}{ext}"
        write(os.path.join(args.out, named[stem + ext]), data)

    root = os.path.join(args.web, "..")
    data = licences_text(root, args.assets).encode()
    named["licences.txt"] = f"licences.{short_hash(data)}.txt"
    write(os.path.join(args.out, named["licences.txt"]), data)

    icons = []
    icon_dir = os.path.join(args.assets, "icons")
    if os.path.isdir(icon_dir):
        for f in sorted(os.listdir(icon_dir)):
            m = re.match(r"^quillmere(-maskable)?-([0-9]+)\.png$", f)
            if not m:
                continue
            with open(os.path.join(icon_dir, f), "rb") as src:
                data = src.read()
            named["icons/" + f] = f"icons/{f[:-4]}.{short_hash(data)}.png"
            write(os.path.join(args.out, named["icons/" + f]), data)
            size = int(m.group(2))
            if m.group(1) or size in (192, 512):
                icons.append({"src": named["icons/" + f], "sizes": f"{size}x{size}", "type": "image/png",
                              "purpose": "maskable" if m.group(1) else "any"})
    else:
        print("web: no icons/ in the asset folder: the page has no app icons", file=sys.stderr)

    # What an install prompt shows: the game's own pictures (the menu's and
    # the first level's), as JPEGs.
    screenshots = []
    for source, label in (("Main_BG.png", "The main menu"), ("Level_BG_1.jpg", "A level's picture")):
        path = next((os.path.join(args.assets, d, source) for d in (DOUBLE, "")
                     if os.path.isfile(os.path.join(args.assets, d, source))), None)
        if not path:
            continue
        with open(path, "rb") as f:
            data = f.read()
        if source.endswith(".png"):
            data = coder.picture(source, data)
            if data[:2] != b"\xff\xd8":
                continue
        size = jpeg_size(data)
        if not size:
            continue
        url = f"screenshots/{os.path.splitext(source)[0]}.{short_hash(data)}.jpg"
        write(os.path.join(args.out, url), data)
        screenshots.append({"src": url, "sizes": f"{size[0]}x{size[1]}", "type": "image/jpeg",
                            "form_factor": "wide", "label": label})
    with open(os.path.join(args.web, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    manifest["icons"] = icons
    manifest["screenshots"] = screenshots
    data = (json.dumps(manifest, indent=1) + "\n").encode()
    named["manifest.webmanifest"] = f"manifest.{short_hash(data)}.webmanifest"
    write(os.path.join(args.out, named["manifest.webmanifest"]), data)

    # Compressed twins first: the page shows the sizes a browser really downloads.
    paths = sorted(os.path.join(folder, f) for folder, _, files in os.walk(args.out) for f in files)
    transfer = {os.path.relpath(path, args.out).replace(os.sep, "/"): sent
                for path, sent in zip(paths, parallel(coder.twins, paths))}

    # The build: everything the page runs on.
    digest = hashlib.sha256()
    for rel in sorted(transfer):
        with open(os.path.join(args.out, rel), "rb") as f:
            digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:12]

    program = [{"url": u, "bytes": transfer[u], "size": os.path.getsize(os.path.join(args.out, u))}
               for u in (named["quillmere.js"], named["quillmere.wasm"])]
    sets = {}
    for density, pack_list in pack_lists.items():
        for p in pack_list:
            p["bytes"] = transfer[p["url"]]
        start_pack = pack_list[0]
        start = program + [{"url": start_pack["url"], "bytes": start_pack["bytes"], "size": start_pack["size"]}]
        sets[str(density)] = {"start": start, "packs": pack_list,
                              "later": [n for n in later if any(p["name"] == n for p in pack_list)]}
    site = {"build": build, "sets": sets}

    with open(os.path.join(args.web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    # The page's script comes with the page: no round trip before the start
    # downloads, which it begins once the loading view is painted.
    with open(os.path.join(args.web, "page.js"), encoding="utf-8") as f:
        script = f.read()
    if "</script" in script.lower() or "<!--" in script:
        sys.exit("web: page.js holds '</script' or '<!--', which an inline script cannot")
    page = (page.replace('<script src="page.js"></script>', f"<script>\n{script}</script>")
            .replace('href="manifest.webmanifest"', f'href="{named["manifest.webmanifest"]}"')
            .replace('href="licences.txt"', f'href="{named["licences.txt"]}"'))
    links = []
    if "icons/quillmere-32.png" in named:
        links.append(f'<link rel="icon" type="image/png" sizes="32x32" href="{named["icons/quillmere-32.png"]}">')
    else:
        links.append('<link rel="icon" href="data:,">')
    if "icons/quillmere-192.png" in named:
        links.append(f'<link rel="apple-touch-icon" href="{named["icons/quillmere-192.png"]}">')
    page = page.replace("<!--QM_ICONS-->", "\n".join(links))
    page = page.replace("/*QM_SITE*/null", json.dumps(site, separators=(",", ":")))
    preview = None
    if os.path.isfile(os.path.join(args.assets, LOADING_PICTURE)):
        with open(os.path.join(args.assets, LOADING_PICTURE), "rb") as f:
            preview = coder.preview(f.read())
    page = page.replace('src="data:,"><!--QM_PREVIEW-->', (
        f'src="data:image/jpeg;base64,{base64.b64encode(preview).decode()}">' if preview else 'hidden>'))
    write(os.path.join(args.out, "index.html"), page.encode())

    # The start pack of the set the page chose reaches the cache with the
    # packs it fetched (sw.js); the other set's is never downloaded.
    # The page is kept under "./" whatever its address asked (a ?density=).
    shell = ["./", named["manifest.webmanifest"], named["licences.txt"]] + \
        [s["url"] for s in program] + \
        [i["src"] for i in icons]
    if "icons/quillmere-32.png" in named:
        shell.append(named["icons/quillmere-32.png"])
    with open(os.path.join(args.web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    # Every file of the build the offline cache may hold: what it keeps when
    # a new build comes; whatever else it holds, no build uses any more.
    files = sorted(set(shell) | {p["url"] for pack_list in pack_lists.values() for p in pack_list})
    sw = (sw.replace("/*QM_BUILD*/''", json.dumps(build)).replace("/*QM_SHELL*/[]", json.dumps(shell))
          .replace("/*QM_FILES*/[]", json.dumps(files))
          .replace("/*QM_STARTS*/[]", json.dumps([pack_list[0]["url"] for pack_list in pack_lists.values()])))
    write(os.path.join(args.out, "sw.js"), sw.encode())
    for f in ("index.html", "sw.js"):
        coder.twins(os.path.join(args.out, f))

    for density, pack_list in pack_lists.items():
        start_bytes = sum(f["bytes"] for f in sets[str(density)]["start"])
        levels = sorted(p["bytes"] for p in pack_list if re.match(r"^level[0-9]+$", p["name"]))
        spread = (f"; a level pack {levels[0] / 1e6:.2f} to {levels[-1] / 1e6:.2f} MB as sent, "
                  f"median {levels[len(levels) // 2] / 1e6:.2f} MB" if levels else "")
        all_bytes = sum(p["bytes"] for p in pack_list)
        print(f"web: build {build}, {density}x: {len(pack_list)} packs, {all_bytes / 1e6:.1f} MB as sent; "
              f"the start downloads {start_bytes / 1024:.0f} KiB (start pack {pack_list[0]['size'] / 1024:.0f} KiB)"
              + spread)
    if pack_lists[1][0]["size"] > START_LIMIT:
        print(f"web: the start pack is over its {START_LIMIT // 1024} KiB budget (web/packs.txt)", file=sys.stderr)


if __name__ == "__main__":
    main()
