#!/usr/bin/env python3
"""Cuts the game's font down to the letters its texts can draw, for the browser build's data file:
every character of the window templates, tables and other texts under assets/, of the string
literals in game/ and engine/ui/ (the texts the code writes: upgrade lines, counters, notes), and
printable ASCII (numbers, names and amounts formatted as the game runs). Fails naming the text
when a character the full font has is missing from the cut one; characters the full font lacks
(draw as a box on every build) are listed once, with where they are.
  scripts/subset-font.py FONT.ttf OUT.ttf SOURCE_FOLDER
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def texts(source):
    """{character: the first file that has it}."""
    found = {}

    def take(text, where):
        for ch in text:
            if ch.isprintable() and ch not in found:
                found[ch] = where

    take("".join(chr(c) for c in range(0x20, 0x7F)), "printable ASCII")
    for pattern in ("assets/**/*.json", "assets/**/*.txt"):
        for path in sorted(glob.glob(os.path.join(source, pattern), recursive=True)):
            with open(path, encoding="utf-8") as f:
                take(f.read(), os.path.relpath(path, source))
    for pattern in ("game/**/*.cpp", "game/**/*.h", "engine/ui/**/*.cpp", "engine/ui/**/*.h"):
        for path in sorted(glob.glob(os.path.join(source, pattern), recursive=True)):
            with open(path, encoding="utf-8") as f:
                for m in LITERAL.finditer(f.read()):
                    take(m.group(1), os.path.relpath(path, source))
    return found


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    font, out, source = sys.argv[1:]
    wanted = texts(source)
    full = TTFont(font).getBestCmap()
    absent = {ch: where for ch, where in wanted.items() if ord(ch) not in full}
    if absent:
        print("subset-font: %d characters of the texts are not in %s either (drawn as a box): %s" % (
            len(absent), os.path.basename(font),
            ", ".join("%r in %s" % (ch, where) for ch, where in list(absent.items())[:8])))
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(sorted(ch for ch in wanted if ch not in absent)))
        listing = f.name
    try:
        subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--text-file=" + listing,
                        "--output-file=" + out + ".part", "--layout-features=kern", "--no-hinting",
                        "--desubroutinize", "--name-IDs=*", "--notdef-outline"], check=True)
    finally:
        os.remove(listing)
    kept = TTFont(out + ".part").getBestCmap()
    lost = [(ch, where) for ch, where in wanted.items() if ch not in absent and ord(ch) not in kept]
    if lost:
        os.remove(out + ".part")
        sys.exit("subset-font: the cut font lacks %d characters the texts need: %s" % (
            len(lost), ", ".join("%r (U+%04X) in %s" % (ch, ord(ch), where) for ch, where in lost[:8])))
    os.replace(out + ".part", out)
    print("subset-font: %s cut to %d characters: %d B, from %d B" % (
        os.path.basename(font), len(kept), os.path.getsize(out), os.path.getsize(font)))


if __name__ == "__main__":
    main()
