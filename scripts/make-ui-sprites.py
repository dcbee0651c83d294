#!/usr/bin/env python3
"""Draws the "UI" sprite pack from simple shapes, with the sprites of make-meta-sprites.py, into one
atlas: a few pages (assets/Atlas/UI/Page*.png) and the table of where each sprite lies on them
(assets/Atlas/UI/atlas.json), which the game's sprite loader reads, so the interface's sprites draw in
few calls. Also the browser page's home-screen icons (web/icons/icon-192.png and icon-512.png).

Every sprite is a list of filled shapes given by signed distance (negative inside, in pixels),
painted back to front with a one-pixel soft edge, so the icons stay smooth at any size. Pure
Python (zlib only); the PNGs are committed, so the build never runs this. Run it again after
changing a shape here or in make-meta-sprites.py:  python3 scripts/make-ui-sprites.py
"""
import importlib.util
import json
import math
import multiprocessing
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Atlas", "UI")
WEB_ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "icons")


def hexrgba(h, a=None):
    h = h.lstrip("#")
    r, g, b = int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255
    alpha = int(h[6:8], 16) / 255 if len(h) == 8 else 1.0
    return (r, g, b, alpha if a is None else a)


class Sprite:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, sdf, color, box=None, feather=1.0):
        """Paints where sdf(x, y) < 0; color is an RGBA tuple or a function of (x, y)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 2), min(self.h, int(math.ceil(y1)) + 2)
        const = not callable(color)
        for y in range(y0, y1):
            py = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                px = x + 0.5
                d = sdf(px, py)
                cov = 0.5 - d / feather
                if cov <= 0.0:
                    continue
                if cov > 1.0:
                    cov = 1.0
                c = color if const else color(px, py)
                a = c[3] * cov
                dst = self.px[row + x]
                da = dst[3]
                oa = a + da * (1.0 - a)
                if oa <= 0.0:
                    continue
                for i in range(3):
                    dst[i] = (c[i] * a + dst[i] * da * (1.0 - a)) / oa
                dst[3] = oa

    def rgba8(self):
        """Its pixels as bytes, 8 bits a channel, first row first."""
        return bytes(int(max(0.0, min(1.0, v)) * 255 + 0.5) for p in self.px for v in p)

    def save(self, name, folder=None):
        """A sprite of the pack goes into the atlas (see write_atlas); one with a folder of its own is a PNG there."""
        if folder is None:
            if name in PACK:
                raise SystemExit("two sprites of the pack are called " + name)
            PACK[name] = self
            return
        write_png(os.path.join(folder, name + ".png"), self.w, self.h, self.rgba8())


# The sprites of the pack painted so far in this process, by name.
PACK = {}


def write_png(path, w, h, rgba):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw.extend(rgba[y * w * 4:(y + 1) * w * 4])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- the atlas ---------------------------------------------------------------------------------
# The largest texture every WebGL2 device takes (and OpenGL ES 3.0 promises): pages are no bigger.
PAGE_SIZE = 2048
# Each sprite's edge pixels repeated this far round it: a filtered sample at its edge reads what
# clamping a picture of its own would, never a neighbour's pixels.
PAD = 2
# Pages by what shows together, so that a screen draws from few of them and holds few in memory, and
# the game's start decodes only the small first one (a page's pixels cost about 20 ms a million to
# decode there): the play screen as it starts, with the small pictures many screens share; its station
# and reward panels; the shop and the sign-in; pause, settings and the shop's detail panel; the won
# level and the welcome back. Sprites not named here go on the first page.
PAGES = [
    (),
    ("PanelList", "PanelSingle", "PanelReward", "Entry", "IconBg", "Equip", "Container", "People", "Elevator",
     "ProgBg", "ProgFill", "BtnGreen", "BtnGrey", "BtnYellow"),
    ("PanelShop", "PanelSign", "Card", "CardGlow", "CardInUse", "CardLock", "LookBody", "LookFace", "LookHelmet",
     "LookShine", "Lock", "Check", "BtnSmallGreen", "BtnSmallGrey"),
    ("PanelPause", "PanelSettings", "PanelInfo", "RowSetting", "ToggleOn", "ToggleOff", "BtnBlue"),
    ("PanelWin", "Confetti"),
]
PAGE_OF = {name: page for page, names in enumerate(PAGES) for name in names}


def skyline_place(skyline, w, h, limit):
    """The lowest (then leftmost) place for a w x h box on a page whose filled part's top edge is
    `skyline` (segments [x, y, width] left to right), or None when it does not fit under `limit`."""
    best = None
    for i, (x, _, _) in enumerate(skyline):
        if x + w > limit:
            break
        y, covered, j = 0, 0, i
        while covered < w:
            y = max(y, skyline[j][1])
            covered = skyline[j][0] + skyline[j][2] - x
            j += 1
        if y + h <= limit and (best is None or (y, x) < best):
            best = (y, x)
    return None if best is None else (best[1], best[0])


def skyline_add(skyline, x, y, w):
    """The skyline with the segment [x, x + w) raised to y."""
    out = []
    for sx, sy, sw in skyline:
        if sx + sw <= x or sx >= x + w:
            out.append([sx, sy, sw])
            continue
        if sx < x:
            out.append([sx, sy, x - sx])
        if sx + sw > x + w:
            out.append([x + w, sy, sx + sw - x - w])
    out.append([x, y, w])
    out.sort()
    merged = []
    for seg in out:
        if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
            merged[-1][2] += seg[2]
        else:
            merged.append(seg)
    return merged


def pack(sizes):
    """Places boxes {name: (w, h)} on pages, tallest first: {name: (page, x, y)} and each page's size."""
    places, pages = {}, []
    skyline = None
    for name in sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n)):
        w, h = sizes[name]
        if w > PAGE_SIZE or h > PAGE_SIZE:
            raise SystemExit("%s (%dx%d) is larger than a page" % (name, w, h))
        spot = skyline_place(skyline, w, h, PAGE_SIZE) if skyline else None
        if spot is None:
            pages.append([0, 0])
            skyline = [[0, 0, PAGE_SIZE]]
            spot = (0, 0)
        x, y = spot
        skyline = skyline_add(skyline, x, y + h, w)
        places[name] = (len(pages) - 1, x, y)
        pages[-1] = [max(pages[-1][0], x + w), max(pages[-1][1], y + h)]
    return places, pages


def write_atlas(sprites):
    """Writes the pages and the table of `sprites` {name: (w, h, rgba8)}, and removes every other PNG
    from the pack's folder (sprites that once had pictures of their own)."""
    table, page_pixels, page_names = {}, [], []
    unknown = set(PAGE_OF) - set(sprites)
    if unknown:
        raise SystemExit("PAGES names sprites no one paints: " + ", ".join(sorted(unknown)))
    for group in range(len(PAGES)):
        names = [n for n in sprites if PAGE_OF.get(n, 0) == group]
        places, sizes = pack({n: (sprites[n][0] + 2 * PAD, sprites[n][1] + 2 * PAD) for n in names})
        first = len(page_pixels)
        for pw, ph in sizes:
            page_pixels.append((pw, ph, bytearray(pw * ph * 4)))
            page_names.append("Page%d" % len(page_names))
        for name, (page, x, y) in places.items():
            w, h, rgba = sprites[name]
            pw, ph, pixels = page_pixels[first + page]
            rows = [rgba[r * w * 4:(r + 1) * w * 4] for r in range(h)]
            rows = [rows[0]] * PAD + rows + [rows[-1]] * PAD
            for r, row in enumerate(rows):
                at = ((y + r) * pw + x) * 4
                pixels[at:at + (w + 2 * PAD) * 4] = row[:4] * PAD + row + row[-4:] * PAD
            table[name] = [first + page, x + PAD, y + PAD, w, h]
    written = set()
    for name, (pw, ph, pixels) in zip(page_names, page_pixels):
        write_png(os.path.join(OUT, name + ".png"), pw, ph, bytes(pixels))
        written.add(name + ".png")
    for old in os.listdir(OUT):
        if old.endswith(".png") and old not in written:
            os.remove(os.path.join(OUT, old))
    lines = ['{', ' "generated": "written by scripts/make-ui-sprites.py: edit the script and run it, not this file",',
             ' "pages": %s,' % json.dumps(page_names), ' "sprites": {']
    lines += ['  %s: %s%s' % (json.dumps(n), json.dumps(table[n]), "," if i + 1 < len(table) else "")
              for i, n in enumerate(sorted(table))]
    lines += [' }', '}']
    with open(os.path.join(OUT, "atlas.json"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return page_names


# --- signed distances --------------------------------------------------------------------------
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r):
    """Rounded box centred on (cx, cy) with half sizes hw, hh and corner radius r."""
    def f(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return f


def polygon(pts):
    """Any simple polygon: distance to its edges, negative inside (even-odd)."""
    n = len(pts)

    def f(x, y):
        d = 1e9
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            ll = ex * ex + ey * ey or 1e-9
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ll))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -d if inside else d
    return f


def ring(sdf, width):
    return lambda x, y: abs(sdf(x, y)) - width / 2


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def vgrad(top, bottom, y0, y1):
    def c(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return c


def shadow(s, sdf, dy=6, alpha=0.28):
    """A soft drop shadow under a shape."""
    s.paint(lambda x, y: sdf(x, y - dy), (0.0, 0.0, 0.0, alpha), feather=5.0)


# --- icons -------------------------------------------------------------------------------------
GOLD, GOLD_DARK, GOLD_LIGHT = hexrgba("#FFC93C"), hexrgba("#D98A00"), hexrgba("#FFE996")
BLUE, BLUE_DARK, BLUE_LIGHT = hexrgba("#3DA9F5"), hexrgba("#1C64B0"), hexrgba("#A8DEFF")
RED, RED_DARK = hexrgba("#E8473B"), hexrgba("#A82A22")
WHITE, INK = hexrgba("#FFFFFF"), hexrgba("#22324D")


def coin(n=128):
    s = Sprite(n, n)
    c, r = n / 2, n / 2 - 4
    s.paint(circle(c, c + 3, r), GOLD_DARK)
    s.paint(circle(c, c, r), vgrad(GOLD_LIGHT, GOLD, c - r, c + r))
    s.paint(ring(circle(c, c, r * 0.72), r * 0.1), GOLD_DARK)
    # A star stamped in the middle.
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r * (0.46 if i % 2 == 0 else 0.2)
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    s.paint(polygon(pts), GOLD_DARK)
    s.paint(capsule(c - r * 0.55, c - r * 0.45, c - r * 0.3, c - r * 0.68, r * 0.07), (1, 1, 1, 0.7))
    s.save("Coin")


def drop(name, n, body, dark, light):
    s = Sprite(n, n)
    cx, cy, r = n / 2, n * 0.62, n * 0.3
    tip = (cx, n * 0.06)
    shape = union(circle(cx, cy, r), polygon([tip, (cx + r * 0.93, cy - r * 0.38), (cx - r * 0.93, cy - r * 0.38)]))
    s.paint(lambda x, y: shape(x, y) - 3, dark)
    s.paint(shape, vgrad(light, body, n * 0.1, n * 0.95))
    s.paint(capsule(cx - r * 0.45, cy - r * 0.05, cx - r * 0.3, cy + r * 0.45, r * 0.14), (1, 1, 1, 0.75))
    s.save(name)


def person_shape(cx, top, h):
    head = circle(cx, top + h * 0.2, h * 0.2)
    body = rbox(cx, top + h * 0.72, h * 0.3, h * 0.3, h * 0.22)
    return head, body


def person(n=96):
    s = Sprite(n, n)
    head, body = person_shape(n / 2, n * 0.06, n * 0.9)
    s.paint(head, WHITE)
    s.paint(minus(body, rbox(n / 2, n * 1.2, n, n * 0.14, 0)), WHITE)
    s.save("Person")


def badge(s, n, color):
    c, r = n / 2, n / 2 - 6
    shadow(s, circle(c, c, r), dy=5)
    s.paint(circle(c, c, r), vgrad(tuple(min(1, v * 1.15) for v in color[:3]) + (1,), color, c - r, c + r))
    s.paint(ring(circle(c, c, r - 5), 3), (1, 1, 1, 0.35))


def people(n=160):
    s = Sprite(n, n)
    badge(s, n, hexrgba("#47B36B"))
    for dx, scale, col in ((-0.17, 0.5, hexrgba("#D8F5E0")), (0.17, 0.5, hexrgba("#D8F5E0")), (0.0, 0.6, WHITE)):
        head, body = person_shape(n * (0.5 + dx), n * (0.2 if scale > 0.55 else 0.25), n * scale)
        torso = minus(body, rbox(n / 2, n, n, n * 0.16, 0))
        s.paint(lambda x, y, h=head, t=torso: min(h(x, y), t(x, y)) - 3, hexrgba("#2E8A4E"))
        s.paint(head, col)
        s.paint(torso, col)
    s.save("People")


def watering_car(n=160):
    s = Sprite(n, n)
    badge(s, n, hexrgba("#3A8DDE"))
    body = rbox(n * 0.45, n * 0.56, n * 0.27, n * 0.13, 8)
    cab = rbox(n * 0.74, n * 0.52, n * 0.11, n * 0.17, 8)
    tank = rbox(n * 0.42, n * 0.4, n * 0.22, n * 0.1, n * 0.1)
    s.paint(tank, vgrad(BLUE_LIGHT, BLUE, n * 0.3, n * 0.5))
    s.paint(body, hexrgba("#FFB02E"))
    s.paint(cab, hexrgba("#F28C1B"))
    s.paint(rbox(n * 0.76, n * 0.45, n * 0.06, n * 0.06, 4), hexrgba("#CDEBFF"))
    for wx in (0.3, 0.68):
        s.paint(circle(n * wx, n * 0.7, n * 0.085), INK)
        s.paint(circle(n * wx, n * 0.7, n * 0.035), hexrgba("#C9D3E0"))
    # Spray drops from the back.
    for i, (dx, dy) in enumerate(((0.14, 0.34), (0.09, 0.27), (0.16, 0.22))):
        s.paint(circle(n * dx, n * dy, n * (0.035 - i * 0.004)), WHITE)
    s.save("WateringCar")


def elevator(n=160):
    s = Sprite(n, n)
    badge(s, n, hexrgba("#7A6BDB"))
    s.paint(rbox(n / 2, n / 2, n * 0.23, n * 0.3, 10), hexrgba("#EDEBFF"))
    s.paint(rbox(n / 2, n / 2, n * 0.17, n * 0.24, 6), hexrgba("#5346B8"))
    s.paint(polygon([(n * 0.5, n * 0.3), (n * 0.62, n * 0.45), (n * 0.38, n * 0.45)]), WHITE)
    s.paint(polygon([(n * 0.5, n * 0.7), (n * 0.62, n * 0.55), (n * 0.38, n * 0.55)]), WHITE)
    s.save("Elevator")


def equip(n=160):
    s = Sprite(n, n)
    badge(s, n, hexrgba("#E8593B"))
    # An extinguisher: red bottle, black handle and a hose ending in a nozzle.
    s.paint(capsule(n * 0.56, n * 0.28, n * 0.73, n * 0.5, n * 0.035), INK)
    s.paint(rbox(n * 0.46, n * 0.6, n * 0.14, n * 0.22, n * 0.12), WHITE)
    s.paint(rbox(n * 0.46, n * 0.6, n * 0.1, n * 0.18, n * 0.09), hexrgba("#C7281E"))
    s.paint(rbox(n * 0.46, n * 0.35, n * 0.05, n * 0.05, 3), INK)
    s.paint(capsule(n * 0.38, n * 0.27, n * 0.58, n * 0.27, n * 0.035), INK)
    s.paint(rbox(n * 0.46, n * 0.62, n * 0.1, n * 0.035, 2), hexrgba("#FFD23F"))
    s.paint(capsule(n * 0.73, n * 0.5, n * 0.76, n * 0.6, n * 0.04), INK)
    s.save("Equip")


def container(n=160):
    s = Sprite(n, n)
    badge(s, n, hexrgba("#2FA4B8"))
    tank = rbox(n / 2, n * 0.54, n * 0.22, n * 0.26, n * 0.09)
    s.paint(lambda x, y: tank(x, y) - 4, WHITE)
    s.paint(tank, hexrgba("#DDF3F7"))
    s.paint(lambda x, y: max(tank(x, y), n * 0.5 - y), vgrad(BLUE_LIGHT, BLUE, n * 0.5, n * 0.8))
    s.paint(rbox(n / 2, n * 0.25, n * 0.09, n * 0.04, 3), WHITE)
    for yy in (0.42, 0.62):
        s.paint(rbox(n / 2, n * yy, n * 0.23, n * 0.012, 1), (0.13, 0.2, 0.3, 0.35))
    s.save("Container")


def diamond(n=220):
    s = Sprite(n, n)
    c = n / 2
    top, mid, bot = n * 0.24, n * 0.4, n * 0.86
    outline = [(n * 0.3, top), (n * 0.7, top), (n * 0.92, mid), (c, bot), (n * 0.08, mid)]
    shadow(s, polygon(outline), dy=8)
    s.paint(polygon(outline), hexrgba("#2B8FD8"))
    s.paint(polygon([(n * 0.3, top), (n * 0.7, top), (n * 0.62, mid), (n * 0.38, mid)]), hexrgba("#BDEBFF"))
    s.paint(polygon([(n * 0.08, mid), (n * 0.3, top), (n * 0.38, mid)]), hexrgba("#7FD0FF"))
    s.paint(polygon([(n * 0.92, mid), (n * 0.7, top), (n * 0.62, mid)]), hexrgba("#5DB8F2"))
    s.paint(polygon([(n * 0.38, mid), (n * 0.62, mid), (c, bot)]), hexrgba("#54B4F5"))
    s.paint(polygon([(n * 0.08, mid), (n * 0.38, mid), (c, bot)]), hexrgba("#3AA0E8"))
    s.paint(ring(polygon(outline), 3), (1, 1, 1, 0.5))
    s.save("Diamond")


def trophy(n=220):
    s = Sprite(n, n)
    c = n / 2
    cup = union(rbox(c, n * 0.36, n * 0.2, n * 0.14, 6),
                circle(c, n * 0.44, n * 0.2))
    cup = minus(cup, rbox(c, n * 0.12, n, n * 0.1, 0))
    handles = union(ring(circle(n * 0.28, n * 0.4, n * 0.09), n * 0.04), ring(circle(n * 0.72, n * 0.4, n * 0.09), n * 0.04))
    stem = rbox(c, n * 0.7, n * 0.04, n * 0.08, 2)
    base = union(rbox(c, n * 0.8, n * 0.16, n * 0.04, 5), rbox(c, n * 0.86, n * 0.2, n * 0.045, 6))
    whole = union(cup, handles, stem, base)
    shadow(s, whole, dy=8)
    s.paint(lambda x, y: whole(x, y) - 3, GOLD_DARK)
    s.paint(handles, GOLD)
    s.paint(union(cup, stem), vgrad(GOLD_LIGHT, GOLD, n * 0.2, n * 0.7))
    s.paint(base, hexrgba("#8A5A2B"))
    s.paint(rbox(c, n * 0.83, n * 0.08, n * 0.015, 2), GOLD)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = n * (0.08 if i % 2 == 0 else 0.035)
        pts.append((c + rr * math.cos(a), n * 0.4 + rr * math.sin(a)))
    s.paint(polygon(pts), WHITE)
    s.save("Trophy")


def hand(n=160):
    """A hand seen from the back with the index finger pointing up: the drag hint."""
    s = Sprite(n, n)
    skin, edge = hexrgba("#FFE0C2"), hexrgba("#3A2A20")
    finger = capsule(n * 0.46, n * 0.14, n * 0.46, n * 0.55, n * 0.075)
    palm = rbox(n * 0.56, n * 0.68, n * 0.2, n * 0.2, n * 0.12)
    knuckles = union(capsule(n * 0.6, n * 0.5, n * 0.6, n * 0.6, n * 0.065),
                     capsule(n * 0.72, n * 0.54, n * 0.72, n * 0.62, n * 0.06))
    thumb = capsule(n * 0.33, n * 0.7, n * 0.24, n * 0.56, n * 0.065)
    whole = union(finger, palm, knuckles, thumb)
    shadow(s, whole, dy=6, alpha=0.3)
    s.paint(lambda x, y: whole(x, y) - 4, edge)
    s.paint(whole, skin)
    s.paint(rbox(n * 0.56, n * 0.92, n * 0.2, n * 0.05, 4), hexrgba("#3DA9F5"))
    s.paint(capsule(n * 0.43, n * 0.2, n * 0.43, n * 0.3, n * 0.02), (1, 1, 1, 0.6))
    s.save("Hand")


def arrow(w=160, h=200):
    """A fat arrow pointing up: the gesture hints' swipe and the goal pointer."""
    s = Sprite(w, h)
    c = w / 2
    head = polygon([(c, 8), (w - 8, h * 0.5), (c + w * 0.2, h * 0.5), (c + w * 0.2, h - 14),
                    (c - w * 0.2, h - 14), (c - w * 0.2, h * 0.5), (8, h * 0.5)])
    shadow(s, head, dy=6, alpha=0.3)
    s.paint(lambda x, y: head(x, y) - 6, INK)
    s.paint(head, vgrad(GOLD_LIGHT, GOLD, 8, h - 14))
    s.paint(polygon([(c, 26), (c + w * 0.26, h * 0.44), (c - w * 0.26, h * 0.44)]), (1, 1, 1, 0.35))
    s.save("Arrow")


def joystick():
    s = Sprite(280, 280)
    # Dark glass with a white rim, so it reads on the pale ground and on the dark road alike.
    s.paint(circle(140, 140, 134), (0.08, 0.12, 0.2, 0.38))
    s.paint(ring(circle(140, 140, 128), 8), (1, 1, 1, 0.85))
    s.paint(ring(circle(140, 140, 134), 3), (0.08, 0.12, 0.2, 0.5))
    for a in range(4):
        ang = a * math.pi / 2
        cx, cy = 140 + 100 * math.cos(ang), 140 + 100 * math.sin(ang)
        tx, ty = math.cos(ang), math.sin(ang)
        s.paint(polygon([(cx + tx * 14, cy + ty * 14), (cx - ty * 14, cy + tx * 14), (cx + ty * 14, cy - tx * 14)]),
                (1, 1, 1, 0.6))
    s.save("JoyRing")
    k = Sprite(130, 130)
    shadow(k, circle(65, 62, 56), dy=5, alpha=0.35)
    k.paint(circle(65, 62, 56), vgrad(hexrgba("#FFFFFF"), hexrgba("#C9D6E6"), 6, 118))
    k.paint(ring(circle(65, 62, 44), 3), (0.13, 0.2, 0.3, 0.25))
    k.save("JoyKnob")


# --- panels and buttons (made at the size they are shown, so their corners stay round) -------
def panel(name, w, h, r, fill, border, bw=6, inner=None, header=0):
    s = Sprite(w, h)
    box = rbox(w / 2, h / 2 - 4, w / 2 - 8, h / 2 - 12, r)
    shadow(s, box, dy=8, alpha=0.3)
    s.paint(box, border)
    inside = rbox(w / 2, h / 2 - 4, w / 2 - 8 - bw, h / 2 - 12 - bw, r - bw)
    s.paint(inside, fill)
    if header:
        s.paint(lambda x, y: max(inside(x, y), y - (header + 8 + bw)), inner)
    s.save(name)


def button(name, w, h, top, bottom, lip):
    s = Sprite(w, h)
    r = min(h * 0.3, 30)
    s.paint(rbox(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 6, r), lip)
    face = rbox(w / 2, h / 2 - 4, w / 2 - 4, h / 2 - 8, r)
    s.paint(face, vgrad(top, bottom, 4, h - 12))
    s.paint(lambda x, y: max(face(x, y), y - h * 0.32), (1, 1, 1, 0.18))
    s.save(name)


def close_button(n=144):
    s = Sprite(n, n)
    c, r = n / 2, n / 2 - 8
    shadow(s, circle(c, c, r), dy=5)
    s.paint(circle(c, c, r), WHITE)
    rim = n * 0.064
    s.paint(circle(c, c, r - rim), vgrad(hexrgba("#FF6F5E"), RED, c - r, c + r))
    k = r * 0.42
    s.paint(union(capsule(c - k, c - k, c + k, c + k, rim), capsule(c - k, c + k, c + k, c - k, rim)), WHITE)
    s.save("BtnClose")


def bars(w=300):
    """The water gauge: its frame, its fill and the red flash round it, `w` pixels wide."""
    s = Sprite(w, 64)
    s.paint(rbox(w / 2, 32, w / 2 - 4, 28, 28), hexrgba("#0D1A2E", 0.72))
    s.paint(ring(rbox(w / 2, 32, w / 2 - 4, 28, 28), 3), (1, 1, 1, 0.5))
    s.save("Bar")
    fw = w - 20
    f = Sprite(fw, 44)
    f.paint(rbox(fw / 2, 22, fw / 2 - 2, 20, 20), vgrad(hexrgba("#8FD6FF"), hexrgba("#1F86E0"), 2, 42))
    f.paint(rbox(fw / 2, 13, fw / 2 - 14, 5, 5), (1, 1, 1, 0.35))
    f.save("BarFill")
    rw = w + 40
    red = Sprite(rw, 104)
    red.paint(ring(rbox(rw / 2, 52, rw / 2 - 16, 36, 36), 10), hexrgba("#FF3B30"))
    red.paint(ring(rbox(rw / 2, 52, rw / 2 - 6, 46, 46), 6), hexrgba("#FF3B30", 0.35))
    red.save("BarRed")
    p = Sprite(440, 32)
    p.paint(rbox(220, 16, 218, 14, 14), hexrgba("#22324D", 0.22))
    p.save("ProgBg")
    q = Sprite(440, 32)
    q.paint(rbox(220, 16, 218, 14, 14), vgrad(hexrgba("#FFE27A"), hexrgba("#F5A300"), 2, 30))
    q.save("ProgFill")


def misc():
    s = Sprite(360, 110)
    s.paint(rbox(180, 55, 176, 48, 48), hexrgba("#0D1A2E", 0.62))
    s.paint(ring(rbox(180, 55, 176, 48, 48), 3), (1, 1, 1, 0.35))
    s.save("Pill")
    g = Sprite(150, 150)
    g.paint(circle(75, 75, 70), hexrgba("#FFF2D6"))
    g.paint(ring(circle(75, 75, 70), 4), hexrgba("#F0C98A"))
    g.save("IconBg")
    glow = Sprite(320, 320)
    glow.paint(lambda x, y: math.hypot(x - 160, y - 160) - 150,
               lambda x, y: (1.0, 0.93, 0.6, max(0.0, 1 - math.hypot(x - 160, y - 160) / 150) ** 1.6), feather=1)
    for i in range(12):
        a = i * math.pi / 6
        s2 = 0.09
        glow.paint(polygon([(160, 160), (160 + 158 * math.cos(a - s2), 160 + 158 * math.sin(a - s2)),
                            (160 + 158 * math.cos(a + s2), 160 + 158 * math.sin(a + s2))]),
                   lambda x, y: (1.0, 0.95, 0.7, 0.35 * max(0.0, 1 - math.hypot(x - 160, y - 160) / 158)))
    glow.save("Glow")
    dot = Sprite(32, 32)
    dot.paint(lambda x, y: math.hypot(x - 16, y - 16) - 15,
              lambda x, y: (1, 1, 1, max(0.0, 1 - math.hypot(x - 16, y - 16) / 15) ** 1.5))
    dot.save("Spark")


def flame(cx, cy, r, tip):
    """A flame: a round base of radius r at (cx, cy) drawn up to a point at height tip."""
    h = cy - tip
    side = math.asin(min(1.0, r / h)) if h > r else math.pi / 2
    tx, ty = r * math.cos(side), cy - r * math.sin(side)
    return union(circle(cx, cy, r), polygon([(cx - tx, ty), (cx, tip), (cx + tx, ty)]))


def home_icon(n):
    """The page's home-screen icon: the brigade's flame on the page's night blue, edge to edge, with
    the flame inside the middle four fifths so a round or squircle mask never cuts it."""
    s = Sprite(n, n)
    s.paint(lambda x, y: -1.0, hexrgba("#101820"))
    c = n / 2
    s.paint(circle(c, c, n * 0.40), hexrgba("#1C2A38"))
    outer = flame(c, n * 0.60, n * 0.20, n * 0.18)
    shadow(s, outer, dy=n * 0.02)
    s.paint(outer, vgrad(hexrgba("#FFC145"), hexrgba("#FF6B35"), n * 0.18, n * 0.80))
    s.paint(flame(c, n * 0.66, n * 0.11, n * 0.38), vgrad(hexrgba("#FFF3C4"), hexrgba("#FFC145"), n * 0.38, n * 0.77))
    s.save("icon-%d" % n, WEB_ICONS)


def paint():
    """Paints this file's sprites of the pack (into PACK) and writes the home-screen icons."""
    os.makedirs(WEB_ICONS, exist_ok=True)
    home_icon(192)
    home_icon(512)
    coin()
    drop("WaterDrop", 96, BLUE, BLUE_DARK, BLUE_LIGHT)
    person()
    people()
    watering_car()
    elevator()
    equip()
    container()
    diamond()
    trophy()
    hand()
    arrow()
    joystick()
    cream, ink = hexrgba("#FFF8EC"), hexrgba("#22324D")
    panel("PanelList", 1000, 860, 44, cream, ink, header=96, inner=hexrgba("#FFC93C"))
    panel("PanelSingle", 1000, 380, 44, cream, ink, header=96, inner=hexrgba("#FFC93C"))
    panel("PanelReward", 720, 640, 44, cream, ink, header=110, inner=hexrgba("#FFC93C"))
    panel("Entry", 940, 230, 30, hexrgba("#FFFFFF"), hexrgba("#E3D5BC"), bw=4)
    button("BtnGreen", 260, 144, hexrgba("#7BE07A"), hexrgba("#2FA84F"), hexrgba("#1C6B33"))
    # The same button when it cannot buy: light enough that the entry's grey tint leaves a plain mid grey.
    button("BtnGrey", 260, 144, hexrgba("#F2F4F7"), hexrgba("#D5DAE1"), hexrgba("#A7AEBA"))
    button("BtnYellow", 420, 150, hexrgba("#FFE27A"), hexrgba("#F5A300"), hexrgba("#A86A00"))
    close_button()
    bars()
    misc()


def painted(half):
    """One half of the pack painted in this process: {name: (w, h, rgba8)}. The halves take about as
    long each, so main paints them side by side."""
    if half == "meta":
        painter = importlib.util.spec_from_file_location(
            "meta_sprites", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-meta-sprites.py"))
        meta = importlib.util.module_from_spec(painter)
        painter.loader.exec_module(meta)
        meta.paint()
        sprites = meta.ui.PACK
    else:
        paint()
        sprites = PACK
    return {name: (s.w, s.h, s.rgba8()) for name, s in sprites.items()}


def main():
    os.makedirs(OUT, exist_ok=True)
    with multiprocessing.get_context("fork").Pool(2) as pool:
        ours, theirs = pool.map(painted, ["ui", "meta"])
    twice = set(ours) & set(theirs)
    if twice:
        raise SystemExit("sprites painted by both programs: " + ", ".join(sorted(twice)))
    pages = write_atlas({**ours, **theirs})
    print("%d sprites on %d pages written to %s" % (len(ours) + len(theirs), len(pages), os.path.normpath(OUT)))


if __name__ == "__main__":
    sys.exit(main())
