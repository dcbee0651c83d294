#!/usr/bin/env python3
"""Draws the textures of the shop's metal looks (assets/Sprites/Looks/*.png).

Each is laid over every face of a box part (the top of the picture at the top of a side face), so a
face reads as polished metal under the toon light: a pale top edge, the metal's own colour in the
middle, a deep tone at the bottom and one soft diagonal sheen. Pure Python (zlib only); the PNGs
are committed. Run again after changing a colour:  python3 scripts/make-look-textures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites", "Looks")


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def metal(w, h, top, mid, low, sheen):
    """Rows top to bottom: `top` fading into `mid` by a third of the way down, `mid` into `low` at
    the bottom; a diagonal band of `sheen` crosses the upper half."""
    top, mid, low, sheen = rgb(top), rgb(mid), rgb(low), rgb(sheen)
    px = []
    for y in range(h):
        v = (y + 0.5) / h
        base = mix(top, mid, smooth(0.0, 0.35, v)) if v < 0.35 else mix(mid, low, smooth(0.35, 1.0, v))
        row = []
        for x in range(w):
            u = (x + 0.5) / w
            # Distance from the sheen's diagonal line, in face widths.
            d = abs((u + v * 0.8) - 0.62) / math.sqrt(1 + 0.64)
            c = mix(base, sheen, 0.4 * (1.0 - smooth(0.05, 0.17, d)))
            row.append(c)
        px.append(row)
    return px


def write_png(path, px):
    h, w = len(px), len(px[0])
    raw = b"".join(b"\0" + bytes(int(round(min(max(c, 0.0), 1.0) * 255)) for p in row for c in p) for row in px)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    # The golden coat: warm gold, pale at the top edge, bronze below; a pale yellow sheen.
    write_png(os.path.join(OUT, "GoldLeaf.png"), metal(32, 64, "#FFE98A", "#F1B42A", "#A9620B", "#FFF6C8"))


if __name__ == "__main__":
    main()
