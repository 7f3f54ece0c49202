#!/usr/bin/env python3
"""Turns the game font's WOFF2 web file into the TrueType file the game loads,
and writes the font's licence beside it.

    woff2_to_ttf.py IN.woff2 OUT.ttf LICENCE_BODY.txt OUT_LICENCE.txt

The output is reproducible: the same input gives the same bytes (the head
table's modified date is taken from the input, not from the clock). The
licence file starts with the copyright notice read from the font's own name
table, followed by the licence text.
"""
import sys

from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    src, dst, body_path, licence_out = argv[1:]
    try:
        font = TTFont(src)
    except Exception as err:  # a broken or missing download must name itself
        sys.stderr.write(f"woff2_to_ttf: cannot read {src}: {err}\n")
        return 1
    if font.sfntVersion not in ("\x00\x01\x00\x00", "true"):
        sys.stderr.write(f"woff2_to_ttf: {src} holds no TrueType outlines\n")
        return 1
    font.flavor = None  # plain sfnt instead of a web wrapper
    font.recalcTimestamp = False
    font.save(dst, reorderTables=True)

    notice = font["name"].getDebugName(0) or "Copyright holder not named in the font"
    family = font["name"].getDebugName(4) or "the font"
    with open(body_path, encoding="utf-8") as f:
        body = f.read()
    with open(licence_out, "w", encoding="utf-8", newline="\n") as f:
        f.write(f"{family} ({dst.rsplit('/', 1)[-1]})\n\n{notice}\n\n")
        f.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        f.write(body)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
