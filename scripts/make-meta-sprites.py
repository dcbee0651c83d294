#!/usr/bin/env python3
"""The sprites of the windows around play (shop, sign-in, settings, pause, the won level and the
main window's small buttons), drawn with the shapes and painter of make-ui-sprites.py, which puts them
in the "UI" pack's atlas beside its own. Running this runs that:  python3 scripts/make-meta-sprites.py
"""
import importlib.util
import math
import os
import sys

_spec = importlib.util.spec_from_file_location(
    "ui_sprites", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-ui-sprites.py"))
ui = importlib.util.module_from_spec(_spec)
# Known by its name, so that the painter processes make-ui-sprites.py starts find it.
sys.modules["ui_sprites"] = ui
_spec.loader.exec_module(ui)
Sprite, hexrgba, circle, rbox, capsule, polygon = ui.Sprite, ui.hexrgba, ui.circle, ui.rbox, ui.capsule, ui.polygon
ring, minus, union, vgrad, shadow = ui.ring, ui.minus, ui.union, ui.vgrad, ui.shadow
WHITE, INK, CREAM = hexrgba("#FFFFFF"), hexrgba("#22324D"), hexrgba("#FFF8EC")


def round_button(name, n, top, bottom, rim, icon):
    """A round button with a white rim and an icon painted by icon(sprite, centre, radius)."""
    s = Sprite(n, n)
    c, r = n / 2, n / 2 - 8
    shadow(s, circle(c, c, r), dy=5)
    s.paint(circle(c, c, r), rim)
    s.paint(circle(c, c, r - 7), vgrad(top, bottom, c - r, c + r))
    s.paint(lambda x, y: max(circle(c, c, r - 7)(x, y), y - c * 0.8), (1, 1, 1, 0.14))
    icon(s, c, r)
    s.save(name)


def icon_pause(s, c, r):
    k = r * 0.36
    s.paint(rbox(c - k * 0.55, c, k * 0.26, k, 5), WHITE)
    s.paint(rbox(c + k * 0.55, c, k * 0.26, k, 5), WHITE)


def icon_shop(s, c, r):
    # A shopping bag with a handle.
    k = r * 0.42
    s.paint(ring(lambda x, y: math.hypot(x - c, (y - (c - k * 0.55)) * 1.1) - k * 0.5, 7.0), WHITE,
            box=(c - k, c - k * 1.4, c + k, c))
    s.paint(rbox(c, c + k * 0.3, k, k * 0.8, 10), WHITE)
    s.paint(circle(c - k * 0.45, c - k * 0.12, 5), hexrgba("#E0782B"))
    s.paint(circle(c + k * 0.45, c - k * 0.12, 5), hexrgba("#E0782B"))


def icon_sign(s, c, r):
    # A calendar page with rings and a tick.
    k = r * 0.44
    s.paint(rbox(c, c + 4, k * 1.05, k, 10), WHITE)
    s.paint(lambda x, y: max(rbox(c, c + 4, k * 1.05, k, 10)(x, y), y - (c - k * 0.45)), hexrgba("#E8473B"))
    for dx in (-0.5, 0.5):
        s.paint(rbox(c + dx * k, c - k + 2, 5, 12, 4), INK)
    s.paint(union(capsule(c - k * 0.5, c + k * 0.35, c - k * 0.1, c + k * 0.7, 6),
                  capsule(c - k * 0.1, c + k * 0.7, c + k * 0.6, c - k * 0.05, 6)), hexrgba("#2FA84F"))


def icon_settings(s, c, r):
    # A gear: a disc with teeth and a hole.
    k = r * 0.4

    def gear(x, y):
        d = math.hypot(x - c, y - c)
        a = math.atan2(y - c, x - c)
        tooth = 0.5 + 0.5 * math.cos(8 * a)
        outer = k * (0.92 + 0.28 * min(1.0, max(0.0, (tooth - 0.35) * 3)))
        return max(d - outer, -(d - k * 0.38))
    s.paint(gear, WHITE)


def badge(n=52):
    s = Sprite(n, n)
    c = n / 2
    s.paint(circle(c, c, c - 2), WHITE)
    s.paint(circle(c, c, c - 6), hexrgba("#FF3B30"))
    s.paint(rbox(c, c - 5, 3.5, 9, 3), WHITE)
    s.paint(circle(c, c + 10, 3.5), WHITE)
    s.save("Badge")


def card(name, w, h, fill, border, bw=6, glow=None):
    s = Sprite(w, h)
    box = rbox(w / 2, h / 2 - 3, w / 2 - 8, h / 2 - 10, 30)
    if glow:
        s.paint(lambda x, y: box(x, y) - 6, glow, feather=6.0)
    shadow(s, box, dy=6, alpha=0.25)
    s.paint(box, border)
    s.paint(rbox(w / 2, h / 2 - 3, w / 2 - 8 - bw, h / 2 - 10 - bw, 30 - bw), fill)
    s.save(name)


def toggle(name, on):
    # The switch is drawn a little inside its sprite: the sprite is the thumb-sized touch area.
    w, h, th = 220, 144, 112
    s = Sprite(w, h)
    track = rbox(w / 2, h / 2, w / 2 - 6, th / 2 - 6, th / 2 - 6)
    shadow(s, track, dy=4, alpha=0.2)
    s.paint(track, hexrgba("#2FA84F") if on else hexrgba("#9AA3B2"))
    knob_x = w - th / 2 - 2 if on else th / 2 + 2
    s.paint(circle(knob_x, h / 2, th / 2 - 14), WHITE)
    s.save(name)


def lock(n=90):
    s = Sprite(n, n)
    c = n / 2
    s.paint(ring(lambda x, y: math.hypot(x - c, (y - c * 0.78)) - n * 0.2, 9.0), hexrgba("#5B6578"),
            box=(0, 0, n, c))
    s.paint(rbox(c, c * 1.25, n * 0.32, n * 0.25, 10), hexrgba("#5B6578"))
    s.paint(rbox(c, c * 1.25, n * 0.28, n * 0.21, 8), hexrgba("#FFC93C"))
    s.paint(circle(c, c * 1.2, 6), hexrgba("#5B6578"))
    s.save("Lock")


def check(n=100, name="Check"):
    s = Sprite(n, n)
    c = n / 2
    s.paint(circle(c, c, c - 4), WHITE)
    s.paint(circle(c, c, c - 10), hexrgba("#2FA84F"))
    s.paint(union(capsule(c - 20, c + 2, c - 6, c + 16, 7), capsule(c - 6, c + 16, c + 22, c - 14, 7)), WHITE)
    s.save(name)


def look_parts():
    """White shapes tinted by the shop: the coat and the helmet of the firefighter's little figure."""
    b = Sprite(150, 150)
    b.paint(rbox(75, 98, 52, 46, 24), WHITE)                 # coat
    b.save("LookBody")
    f = Sprite(150, 150)
    f.paint(circle(75, 56, 31), hexrgba("#F6C9A2"))          # face, under the helmet
    f.paint(circle(64, 60, 4), INK)
    f.paint(circle(86, 60, 4), INK)
    f.save("LookFace")
    h = Sprite(150, 150)
    h.paint(lambda x, y: max(circle(75, 46, 34)(x, y), y - 48), WHITE)   # dome
    h.paint(rbox(75, 48, 46, 6, 6), WHITE)                                # brim
    h.save("LookHelmet")
    # Drawn untinted over a metal look's figure: polished streaks across the coat and the helmet, and
    # two glints beside them.
    coat = rbox(75, 98, 52, 46, 24)
    dome = lambda x, y: min(max(circle(75, 46, 34)(x, y), y - 48), rbox(75, 48, 46, 6, 6)(x, y))
    face = circle(75, 56, 31)
    body = lambda x, y: max(min(coat(x, y), dome(x, y)), -face(x, y))
    band = lambda k, w: (lambda x, y: abs(x + y - k) / math.sqrt(2) - w)
    m = Sprite(150, 150)
    m.paint(lambda x, y: max(body(x, y), band(118, 11)(x, y)), (1, 1, 1, 0.55))
    m.paint(lambda x, y: max(body(x, y), band(150, 4)(x, y)), (1, 1, 1, 0.8))
    m.paint(lambda x, y: max(body(x, y), band(205, 7)(x, y)), (1, 1, 1, 0.4))
    for cx, cy, r in ((128, 26, 15), (22, 88, 10)):
        star = lambda x, y, cx=cx, cy=cy, r=r: min(rbox(cx, cy, r, r * 0.16, r * 0.16)(x, y),
                                                    rbox(cx, cy, r * 0.16, r, r * 0.16)(x, y))
        m.paint(star, hexrgba("#FFFBE0"))
    m.save("LookShine")


def confetti():
    s = Sprite(28, 16)
    s.paint(rbox(14, 8, 12, 6, 3), WHITE)
    s.save("Confetti")


def paint():
    """Paints this file's sprites of the pack (make-ui-sprites.py collects them)."""
    blue = (hexrgba("#5CC2FF"), hexrgba("#1F7FD6"))
    orange = (hexrgba("#FFB35C"), hexrgba("#E0652B"))
    green = (hexrgba("#7BE07A"), hexrgba("#2FA84F"))
    round_button("BtnPause", 144, *blue, WHITE, icon_pause)
    round_button("BtnShop", 150, *orange, WHITE, icon_shop)
    round_button("BtnSign", 150, *green, WHITE, icon_sign)
    round_button("BtnSettings", 150, hexrgba("#A6B4CC"), hexrgba("#5F6F8C"), WHITE, icon_settings)
    badge()
    card("Card", 280, 330, hexrgba("#FFFFFF"), hexrgba("#E3D5BC"))
    card("CardInUse", 280, 330, hexrgba("#EFFFF0"), hexrgba("#2FA84F"), bw=8)
    card("CardLock", 280, 330, hexrgba("#E6E9EF"), hexrgba("#B8BFCC"))
    card("CardGlow", 280, 330, hexrgba("#FFF6D6"), hexrgba("#FFB300"), bw=8, glow=hexrgba("#FFE27A", 0.9))
    ui.panel("PanelShop", 1000, 1380, 44, CREAM, INK, header=110, inner=hexrgba("#FFC93C"))
    ui.panel("PanelSign", 960, 1540, 44, CREAM, INK, header=110, inner=hexrgba("#7BE07A"))
    ui.panel("PanelSettings", 860, 820, 44, CREAM, INK, header=110, inner=hexrgba("#A6B4CC"))
    ui.panel("PanelPause", 820, 640, 44, CREAM, INK, header=110, inner=hexrgba("#5CC2FF"))
    ui.panel("PanelWin", 900, 980, 44, CREAM, INK, header=130, inner=hexrgba("#FFC93C"))
    ui.panel("PanelInfo", 820, 640, 40, hexrgba("#FFFFFF"), INK, header=100, inner=hexrgba("#FFC93C"))
    ui.panel("RowSetting", 740, 160, 30, hexrgba("#FFFFFF"), hexrgba("#E3D5BC"), bw=4)
    ui.button("BtnBlue", 420, 150, hexrgba("#5CC2FF"), hexrgba("#1F7FD6"), hexrgba("#134C87"))
    ui.button("BtnGreenWide", 420, 150, hexrgba("#7BE07A"), hexrgba("#2FA84F"), hexrgba("#1C6B33"))
    ui.button("BtnSmallGreen", 230, 144, hexrgba("#7BE07A"), hexrgba("#2FA84F"), hexrgba("#1C6B33"))
    ui.button("BtnSmallGrey", 230, 144, hexrgba("#C9CFDA"), hexrgba("#8D96A6"), hexrgba("#5B6578"))
    toggle("ToggleOn", True)
    toggle("ToggleOff", False)
    lock()
    check()
    look_parts()
    confetti()


def main():
    ui.main()


if __name__ == "__main__":
    sys.exit(main())
