#!/usr/bin/env python3
"""tools/web/make_site.py's pack rules (web/packs.txt): the first line that
matches decides, "{n}" makes a pack per number and "{n:K}" one per K
numbers, skipped files go nowhere; and the real pack list puts every file
the game's start, selection screens and levels need where the page expects.

    python3 tests/web/make_site_test.py
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
import make_site  # noqa: E402

RULES = """\
# a comment
skip      icons/*
start     Main_*.png click.mp3
numbers{n:10}  Level_Num_{n}.png
level{n}  Level_BG_{n}.jpg Level{n}_obj_*.png
ui        *
"""


class PackRulesTest(unittest.TestCase):
    def rules(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            return make_site.read_rules(f.name)[0]
        finally:
            os.remove(f.name)

    def test_which_file_goes_where(self):
        rules = self.rules(RULES)
        cases = [
            ("Main_BG.png", "start"),
            ("click.mp3", "start"),
            ("icons/quillmere-192.png", None),
            ("Level_Num_1.png", "numbers1"),
            ("Level_Num_10.png", "numbers1"),
            ("Level_Num_11.png", "numbers2"),
            ("Level_Num_50.png", "numbers5"),
            ("Level_BG_7.jpg", "level7"),
            ("Level7_obj_10.png", "level7"),
            ("Level17_obj_1.png", "level17"),
            ("Level_BG_x.jpg", "ui"),  # not a number: the catch-all
            ("Play_Header.png", "ui"),
        ]
        for name, pack in cases:
            with self.subTest(name=name):
                self.assertEqual(make_site.pack_of(name, rules, set()), pack)

    def test_later_packs_are_named_in_order_and_never_the_start(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write("later b a\nlater a c\nstart x\n")
        try:
            rules, later = make_site.read_rules(f.name)
        finally:
            os.remove(f.name)
        self.assertEqual(later, ["b", "a", "c"])
        self.assertEqual([r[0] for r in rules], ["start"])
        for line in ("later start\n", "later level{n}\n"):
            with self.subTest(line=line), self.assertRaises(SystemExit):
                self.rules(line)

    def test_a_line_without_patterns_is_refused(self):
        with self.assertRaises(SystemExit) as e:
            self.rules("start\n")
        self.assertIn(":1:", str(e.exception))

    def test_the_real_list(self):
        rules, later = make_site.read_rules(os.path.join(HERE, "..", "..", "web", "packs.txt"))
        self.assertEqual(later, ["settings", "panels"])
        cases = [
            ("Main_Play.png", "start"),
            ("click.mp3", "start"),
            ("fonts/WendyOne-Regular.ttf", "start"),
            # cannot sound before the first tap, and not a sound effect of the HUD's
            ("BG_Sound.mp3", "music"),
            ("wrong.mp3", "hud"),
            # the menu's settings popup, built hidden: it comes later
            ("setting_board.png", "settings"),
            ("settings_title.png", "settings"),
            ("pause_close.png", "settings"),
            ("pause_resume.png", "hud"),
            ("Play_Header.png", "hud"),
            ("Sel_bunch_3.png", "select"),
            ("Lvl_Satr_2.png", "select"),
            ("Level_Num_23.png", "numbers3"),
            ("Level_BG_50.jpg", "level50"),
            ("Level50_obj_7.png", "level50"),
            ("LC_NewBoardG.png", "panels"),
            ("Play_Shop_Bord.png", "panels"),
            ("try_again_title.png", "panels"),
            ("THIRD_PARTY.md", "ui"),
            ("icons/quillmere-512.png", None),
        ]
        for name, pack in cases:
            with self.subTest(name=name):
                self.assertEqual(make_site.pack_of(name, rules, set()), pack)


def png(colour, chunks=()):
    """A 1x1 8-bit PNG of the colour type given, with extra chunks before its IDAT."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, colour, 0, 0, 0)
    pixel = b"\0" + b"\x80" * {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + b"".join(chunk(k, d) for k, d in chunks) +
            chunk(b"IDAT", zlib.compress(pixel)) + chunk(b"IEND", b""))


class PicturesTest(unittest.TestCase):
    def test_which_pngs_have_no_alpha(self):
        # Only those may travel as JPEG: a JPEG has no transparency.
        cases = [
            ("RGB", png(2), True),
            ("grey", png(0), True),
            ("RGBA", png(6), False),
            ("grey and alpha", png(4), False),
            ("RGB with a transparent colour", png(2, [(b"tRNS", b"\0\0\0\0\0\0")]), False),
            ("RGB with a text chunk first", png(2, [(b"tEXt", b"k\0v")]), True),
            ("a JPEG", b"\xff\xd8\xff\xe0" + b"\0" * 40, False),
            ("a truncated PNG", png(2)[:20], False),
        ]
        for what, data, expected in cases:
            with self.subTest(what):
                self.assertEqual(make_site.png_without_alpha(data), expected)

    def test_a_jpegs_size_is_read_from_its_frame_header(self):
        app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\0" + b"\0" * 9
        sof = b"\xff\xc0" + struct.pack(">HBHH", 17, 8, 1536, 2048) + b"\0" * 10
        self.assertEqual(make_site.jpeg_size(b"\xff\xd8" + app0 + sof), (2048, 1536))
        self.assertIsNone(make_site.jpeg_size(b"\xff\xd8" + app0))


def rgba_png(width, height, pixel):
    """An 8-bit RGBA PNG whose pixel (x, y) is pixel(x, y), a 4-tuple."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def pixels(data, kind):
    """The picture's pixels as 8-bit RGBA, decoded by ImageMagick."""
    done = subprocess.run([make_site.Coder(tempfile.mkdtemp()).convert, f"{kind}:-", "-depth", "8", "rgba:-"],
                          input=data, stdout=subprocess.PIPE, check=True)
    return done.stdout


@unittest.skipUnless(shutil.which("pngquant") and shutil.which("jpegtran") and os.path.isfile("/usr/bin/convert"),
                     "pngquant, jpegtran and ImageMagick (tools/install-web-deps.sh)")
class RecodingTest(unittest.TestCase):
    """What the pictures travel as: a palette PNG keeps the alpha, a picture
    that cannot keep its look stays as it is, and a JPEG's new Huffman
    tables change no pixel."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.coder = make_site.Coder(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_painted_picture_with_soft_edges_keeps_its_alpha(self):
        # A disc of a few shades with an anti-aliased rim over transparency.
        def disc(x, y):
            d = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
            alpha = max(0, min(255, round((28 - d) * 64)))
            return (200 - x, 60 + y, 90, alpha) if alpha else (0, 0, 0, 0)
        original = rgba_png(64, 64, disc)
        travels = self.coder.picture("item.png", original)
        self.assertEqual(travels[:8], original[:8])
        self.assertEqual(travels[25], 3, "a palette PNG")
        self.assertLess(len(travels), len(original))
        before, after = pixels(original, "png"), pixels(travels, "png")
        self.assertEqual(len(before), len(after))
        worst_alpha = max(abs(before[i] - after[i]) for i in range(3, len(before), 4))
        # The palette holds a few levels of the rim's alpha (off by up to
        # about 5%); alpha flattened, or cut to on and off, is off by 100 or more.
        self.assertLessEqual(worst_alpha, 24, "the rim's alpha survives the palette")

    def test_what_cannot_keep_its_look_stays_as_it_is(self):
        import random
        rng = random.Random(7)
        noise = rgba_png(48, 48, lambda x, y: (rng.randrange(256), rng.randrange(256), rng.randrange(256),
                                               rng.randrange(256)))
        self.assertEqual(self.coder.picture("noise.png", noise), noise)
        # and the answer is kept: the next build asks no coder
        self.coder.pngquant = "/nonexistent"
        self.assertEqual(self.coder.picture("noise.png", noise), noise)

    def test_a_jpeg_loses_bytes_not_pixels(self):
        # As the art generator writes them: the standard Huffman tables.
        made = subprocess.run([self.coder.convert, "png:-", "-quality", "90", "-define", "jpeg:optimize-coding=false",
                               "jpg:-"],
                              input=rgba_png(64, 48, lambda x, y: (x * 4, y * 5, (x * y) % 256, 255)),
                              stdout=subprocess.PIPE, check=True).stdout
        travels = self.coder.picture("Level_BG_1.jpg", made)
        self.assertLess(len(travels), len(made))
        self.assertEqual(pixels(travels, "jpg"), pixels(made, "jpg"))


class SizeTableTest(unittest.TestCase):
    # The later packs' pictures in design units: a 2x twin counts half its
    # pixels (odd ones too); a file that is no picture cannot come later.
    def test_design_sizes_and_what_cannot_come_later(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "2x"))
            pictures = {"a.png": png(2), "2x/b.png": png(6).replace(struct.pack(">II", 1, 1), struct.pack(">II", 5, 8), 1),
                        "c.jpg": b"\xff\xd8\xff\xc0" + struct.pack(">HBHH", 17, 8, 30, 40) + b"\0" * 10,
                        "d.plist": b"<plist/>"}
            for name, data in pictures.items():
                with open(os.path.join(tmp, name), "wb") as f:
                    f.write(data)
            packs = {"panels": ["a.png", "2x/b.png"], "other": ["c.jpg"], "hud": ["d.plist"]}
            self.assertEqual(make_site.size_table(tmp, packs, ["panels", "other", "absent"]).decode(),
                             "1 1 a.png\n2.5 4 b.png\n40 30 c.jpg\n")
            with self.assertRaises(SystemExit) as stop:
                make_site.size_table(tmp, packs, ["hud"])
            self.assertIn("d.plist", str(stop.exception))


class DensitySetsTest(unittest.TestCase):
    # The 2x set holds the same names as the 1x set: each picture's twin
    # where there is one (never a font, sound or particle file, never the
    # twins' folder itself as a name of its own), else the 1x file.
    def test_each_set_stores_its_own_pictures_under_the_same_names(self):
        names = sorted(["Level_BG_1.jpg", "Level1_obj_1.png", "spark.plist", "fonts/WendyOne-Regular.ttf",
                        "Main_BG.png", "2x/Level_BG_1.jpg", "2x/Level1_obj_1.png", "2x/spark.plist"])
        files = make_site.set_files(names, [1, 2])
        single = {asked: stored for asked, stored, d in files if d == 1}
        double = {asked: stored for asked, stored, d in files if d == 2}
        self.assertEqual(set(single), set(double))
        self.assertEqual(set(single), {n for n in names if not n.startswith("2x/")})
        self.assertTrue(all(asked == stored for asked, stored in single.items()))
        self.assertEqual(double["Level_BG_1.jpg"], "2x/Level_BG_1.jpg")
        self.assertEqual(double["Level1_obj_1.png"], "2x/Level1_obj_1.png")
        self.assertEqual(double["Main_BG.png"], "Main_BG.png")  # no twin: drawn at 1x
        self.assertEqual(double["spark.plist"], "spark.plist")  # only pictures have twins
        self.assertEqual(double["fonts/WendyOne-Regular.ttf"], "fonts/WendyOne-Regular.ttf")

    def test_without_twins_there_is_one_set(self):
        files = make_site.set_files(["a.png", "b.mp3"], [1])
        self.assertEqual(files, [("a.png", "a.png", 1), ("b.mp3", "b.mp3", 1)])



class LicencesTest(unittest.TestCase):
    """licences.txt carries every linked library's copyright file, and a
    missing one stops the build instead of shipping the page without it."""

    def test_every_library_and_a_missing_one(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name in ("LICENSE", "THIRD_PARTY.md", "assets/fonts/OFL.txt", "common/Apache-2.0"):
                os.makedirs(os.path.dirname(os.path.join(tmp, name)), exist_ok=True)
                with open(os.path.join(tmp, name), "w") as f:
                    f.write(f"text of {name}\n")
            for _, pkg in make_site.LIBRARIES:
                os.makedirs(os.path.join(tmp, "doc", pkg))
                with open(os.path.join(tmp, "doc", pkg, "copyright"), "w") as f:
                    f.write(f"copyright of {pkg}\n")
            args = (tmp, os.path.join(tmp, "assets"), os.path.join(tmp, "doc"), os.path.join(tmp, "common"))
            text = make_site.licences_text(*args)
            for name, pkg in make_site.LIBRARIES:
                self.assertIn(f"{name} (Debian {pkg})", text)
                self.assertIn(f"copyright of {pkg}", text)
            self.assertIn("text of assets/fonts/OFL.txt", text)
            self.assertIn("text of common/Apache-2.0", text)
            os.remove(os.path.join(tmp, "doc", "zlib1g-dev", "copyright"))
            with self.assertRaises(SystemExit) as stop:
                make_site.licences_text(*args)
            self.assertIn("zlib1g-dev", str(stop.exception))

if __name__ == "__main__":
    unittest.main()
