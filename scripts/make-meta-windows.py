#!/usr/bin/env python3
"""Writes the templates of the windows around play (assets/ui/Win_*.json) and their parts
(assets/ui/Prefab/*.json): the won level, the shop with its card and detail panel, the daily sign-in
with its day, the settings, the pause window, the welcome back after a break and the main window's
small buttons. Layouts are in
units of the 1080 x 1920 reference screen. Run:  python3 scripts/make-meta-windows.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")
# The first key of every file written here; the game's readers accept it and ignore it.
MARK = "written by scripts/make-meta-windows.py: edit the script and run it, not this file"
INK, WHITE, CREAM = "#22324D", "#FFFFFF", "#FFF8EC"


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def node(name, r, *comps, children=(), active=True):
    n = {"name": name, "components": [r, *comps]}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "Atlas/UI/" + sprite
    if color:
        c["color"] = color
    return c


def text(t, size, color=INK, align="MiddleCenter", rich=False, kind="Text", **extra):
    c = {"type": kind, "text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if rich:
        c["richText"] = True
    c.update(extra)
    return c


def button(name, r, sprite, label=None, label_size=56, label_color=WHITE, children=()):
    kids = list(children)
    if label is not None:
        kids.append(node("Text", rect((0, 0), (1, 1), (0, 6), (0, 0)), text(label, label_size, label_color)))
    return node(name, r, image(sprite, raycast=True), {"type": "Button"}, children=kids)


# The smallest a button may be both ways: 48 dp, a thumb's tip, on the 360 dp wide reference phone.
THUMB = 144


def close_button(pos, anchor=(1, 1)):
    return button("btnClose", rect(anchor, None, pos, (THUMB, THUMB)), "BtnClose")


def window(name, info, children):
    info = {"type": "WindowInfo", **info}
    return {"name": name, "components": [full(), {"type": name}, info], "children": children}


MODAL = {"windowType": "Modal", "mask": True, "closeOnEmpty": True, "openAnimType": "ScaleAndAlpha",
         "closeAnimType": "ScaleAndAlpha", "animTime": 0.25}


def title(t, y, size=64, color=INK):
    return node("txtHeader", rect((0.5, 1), None, (0, y), (760, 100)), text(t, size, color))


# --- the won level -------------------------------------------------------------------------------
CONFETTI = ["#FF4D4D", "#FFD23F", "#3DA9F5", "#5BD16A", "#C86BFA", "#FF8A3D", "#FF6FB5"]


def confetti_emitter(i):
    # Pieces appear in a band just above the screen and flutter down across it for about two seconds:
    # paper ribbons of every colour, spinning, turning over and drifting as they fall.
    fx = {"type": "ParticleEffect", "duration": 1.6, "looping": False, "startLifetime": 3.4, "rateOverTime": 0,
          "bursts": [{"time": 0.1 * i, "count": 16}, {"time": 0.5 + 0.1 * i, "count": 12},
                     {"time": 1.0 + 0.1 * i, "count": 10}],
          "shape": "Box", "boxSize": [1100, 360, 0], "startSpeed": -300, "startSize": 40,
          "sizeOverLifetime": [1.0, 0.8], "startColor": "#FFFFFFFF", "endColor": "#FFFFFF50",
          "gravityModifier": 22, "simulationSpace": "Local", "playOnAwake": False, "maxParticles": 64}
    return node("Fx%d" % i, rect((0.5, 1), None, (0, 120), (10, 10)), fx,
                {"type": "UIParticles", "sprite": "Atlas/UI/Confetti", "aspect": 0.42, "spin": 300, "flutter": 1.4,
                 "sway": 28, "palette": CONFETTI[i:] + CONFETTI[:i]})


def game_over():
    win = node("win", rect((0.5, 0.5), None, (0, 40), (900, 980)), image("PanelWin", raycast=True), children=[
        node("txtTitle", rect((0.5, 1), None, (0, -72), (820, 110)), text("Level cleared!", 66, INK)),
        node("imgGlow", rect((0.5, 0.5), None, (0, 170), (380, 380)), image("Glow")),
        node("imgTrophy", rect((0.5, 0.5), None, (0, 170), (240, 240)), image("Trophy")),
        node("txtEarned", rect((0.5, 0.5), None, (0, -30), (760, 70)), text("Gold earned this level", 46, "#5B6578")),
        node("imgCoin", rect((0.5, 0.5), None, (-190, -140), (110, 110)), image("Coin")),
        node("txtGold", rect((0.5, 0.5), None, (60, -136), (420, 130)),
             text("0", 104, "#E08A00", "MiddleLeft", kind="AnimText", headStr="+", animTime=1.2)),
        button("btnNext", rect((0.5, 0), None, (0, 64), (420, 150), (0.5, 0)), "BtnGreenWide", "Next level", 60),
    ])
    info = {"windowType": "Modal", "mask": True, "closeOnEmpty": False, "openAnimType": "ScaleAndAlpha",
            "closeAnimType": "Alpha", "animTime": 0.35}
    return window("GameOverWindow", info, [
        node("Root", full(), children=[win]),
        node("Confetti", full(), children=[confetti_emitter(i) for i in range(5)]),
    ])


# --- the shop -------------------------------------------------------------------------------------
def shop_item():
    figure = node("figure", rect((0.5, 1), None, (0, -112), (150, 150)), children=[
        node("imgCoat", rect((0.5, 0.5), None, (0, 0), (150, 150)), image("LookBody")),
        node("imgFace", rect((0.5, 0.5), None, (0, 0), (150, 150)), image("LookFace")),
        node("imgHelmet", rect((0.5, 0.5), None, (0, 0), (150, 150)), image("LookHelmet")),
        node("imgShine", rect((0.5, 0.5), None, (0, 0), (150, 150)), image("LookShine"), active=False),
    ])
    return node("ShopItem", rect((0.5, 1), None, (0, 0), (280, 330), (0.5, 1)), image("Card", raycast=True),
                {"type": "Button"}, children=[
        figure,
        node("txtName", rect((0.5, 0), None, (0, 112), (260, 60)), text("Item", 40, INK)),
        node("txtState", rect((0.5, 0), None, (0, 46), (260, 60)), text("", 36, INK, rich=True)),
        node("imgLock", rect((1, 1), None, (-46, -46), (72, 72)), image("Lock"), active=False),
        node("imgInUse", rect((1, 1), None, (-46, -46), (76, 76)), image("Check"), active=False),
        node("imgNew", rect((0, 1), None, (40, -40), (56, 56)), image("Badge"), active=False),
    ])


def item_info():
    # The panel's parts sit directly under it, centred on the screen over a dimmer that takes every tap.
    return node("InfoPanel", full(), image(color="#0B122080", raycast=True), children=[
        node("bg", rect((0.5, 0.5), None, (0, 0), (820, 640)), image("PanelInfo", raycast=True)),
        node("Message", rect((0.5, 0.5), None, (0, 0), (820, 640)), children=[
            node("title", rect((0.5, 1), None, (0, -62), (700, 90)), text("Item", 56, INK)),
            node("info", rect((0.5, 0.5), None, (0, 90), (700, 150)), text("", 44, INK, horizontalOverflow="Wrap")),
            node("process", rect((0.5, 0.5), None, (0, -40), (700, 80)), text("", 56, INK, rich=True)),
        ]),
        node("Button", rect((0.5, 0.5), None, (0, -200), (760, 150)), children=[
            button("btnUnlock", rect((0, 0.5), None, (200, 0), (320, 150)), "BtnGreenWide", "Unlock", 56),
            button("btnOK", rect((1, 0.5), None, (-200, 0), (320, 150)), "BtnBlue", "Close", 56),
        ]),
    ], active=False)


def shop():
    panel = node("Panel", rect((0.5, 0.5), None, (0, -20), (1000, 1380)), image("PanelShop", raycast=True), children=[
        title("Outfitters", -66, 66),
        node("txtHint", rect((0.5, 1), None, (0, -170), (900, 60)),
             text("Tap an outfit to wear it or to see how to earn it", 36, "#5B6578")),
        node("items", rect((0.5, 1), None, (0, -230), (900, 1060), (0.5, 1))),
    ])
    # The close button sits on the panel's corner whatever the screen's height.
    return window("ShopWindow", MODAL, [panel, close_button((470, 640), (0.5, 0.5))])


# --- the daily sign-in ------------------------------------------------------------------------------
def sign_day():
    return node("SignDay", rect((0.5, 1), None, (0, 0), (270, 380), (0.5, 1)), image("Card"), children=[
        node("txtDay", rect((0.5, 1), None, (0, -44), (240, 60)), text("Day 1", 44, INK)),
        node("imgCoin", rect((0.5, 0), None, (0, 256), (80, 80)), image("Coin")),
        node("txtReward", rect((0.5, 0), None, (0, 188), (240, 56)), text("100", 46, "#E08A00")),
        node("imgGet", rect((0.5, 0), None, (0, 84), (96, 96)), image("Check"), active=False),
        button("btnCanGet", rect((0.5, 0), None, (0, 12), (230, THUMB), (0.5, 0)), "BtnSmallGreen", "Claim", 48),
        button("btnLock", rect((0.5, 0), None, (0, 12), (230, THUMB), (0.5, 0)), "BtnSmallGrey", "Later", 38,
               label_color="#F4F7FB"),
    ])


def sign():
    root = node("Root", rect((0.5, 0.5), None, (0, -10), (960, 1540)), image("PanelSign", raycast=True), children=[
        title("Daily Rewards", -66, 66),
        node("goldBar", rect((0.5, 1), None, (0, -176), (360, 96)), image("Pill"), children=[
            node("imgCoin", rect((0, 0.5), None, (52, 0), (84, 84)), image("Coin")),
            node("txtGold", rect((0, 0), (1, 1), (50, 0), (-120, 0)),
                 text("0", 52, WHITE, "MiddleLeft", kind="AnimText", animTime=0.8)),
        ]),
        node("txtHint", rect((0.5, 0), None, (0, 62), (900, 60)), text("Come back every day for more gold", 36, "#5B6578")),
    ])
    return window("SignWindow", MODAL, [
        root,
        node("panelDay", rect((0.5, 0.5), None, (0, 500), (900, 10))),
        close_button((450, 730), (0.5, 0.5)),
    ])


# --- settings and pause -------------------------------------------------------------------------------
def setting_row(name, label, y):
    return node(name, rect((0.5, 1), None, (0, y), (740, 160)), image("RowSetting"), children=[
        node("Label", rect((0, 0.5), None, (236, 0), (400, 100)), text(label, 48, INK, "MiddleLeft")),
        node("btnToggle", rect((1, 0.5), None, (-124, 0), (220, THUMB)), image("ToggleOn", raycast=True),
             {"type": "Button"},
             children=[node("Text", rect((0.5, 0.5), None, (-156, 0), (100, 60)), text("ON", 40, "#5B6578"))]),
    ])


def settings():
    root = node("Root", rect((0.5, 0.5), None, (0, 0), (860, 820)), image("PanelSettings", raycast=True), children=[
        title("Settings", -66, 66),
        setting_row("rowMusic", "Music", -220),
        setting_row("rowSound", "Sound effects", -400),
        setting_row("rowVibration", "Vibration", -580),
        node("txtHint", rect((0.5, 0), None, (0, 70), (760, 60)), text("Vibration buzzes on phones", 36, "#5B6578")),
        close_button((-30, -30)),
    ])
    info = dict(MODAL, windowType="Tips")
    return window("SettingWindow", info, [root])


def pause():
    root = node("Root", rect((0.5, 0.5), None, (0, 0), (820, 640)), image("PanelPause", raycast=True), children=[
        node("Header", rect((0.5, 1), None, (0, -66), (760, 100)), text("Paused", 72, INK)),
        node("Hint", rect((0.5, 1), None, (0, -180), (760, 60)), text("Everything stops until you resume", 38, "#5B6578")),
        button("btnResume", rect((0.5, 0), None, (0, 224), (420, 150), (0.5, 0)), "BtnGreenWide", "Resume", 60),
        button("btnSettings", rect((0.5, 0), None, (0, 54), (420, 150), (0.5, 0)), "BtnBlue", "Settings", 60),
    ])
    return window("PauseWindow", MODAL, [root])


# --- back after a break ----------------------------------------------------------------------------------
def welcome_back():
    root = node("Root", rect((0.5, 0.5), None, (0, 0), (880, 1000)), image("PanelWin", raycast=True), children=[
        node("txtTitle", rect((0.5, 1), None, (0, -72), (800, 110)), text("Welcome back!", 68, INK)),
        node("imgGlow", rect((0.5, 1), None, (0, -330), (360, 360)), image("Glow")),
        node("imgCar", rect((0.5, 1), None, (0, -330), (250, 250)), image("WateringCar")),
        node("txtHint", rect((0.5, 0.5), None, (0, -40), (760, 110)),
             text("Your watering car kept earning while you were away", 42, "#5B6578", horizontalOverflow="Wrap")),
        node("imgCoin", rect((0.5, 0.5), None, (-210, -170), (110, 110)), image("Coin")),
        node("txtGold", rect((0.5, 0.5), None, (80, -166), (420, 130)),
             text("0", 100, "#E08A00", "MiddleLeft", kind="AnimText", headStr="+", animTime=0.8)),
        button("btnCollect", rect((0.5, 0), None, (0, 70), (440, 150), (0.5, 0)), "BtnGreenWide", "Collect", 62),
    ])
    info = {"windowType": "Modal", "mask": True, "closeOnEmpty": False, "openAnimType": "ScaleAndAlpha",
            "closeAnimType": "Alpha", "animTime": 0.3}
    return window("WelcomeBackWindow", info, [root])


# --- the main window's small buttons --------------------------------------------------------------------
def meta_bar():
    def badge(visible=False):
        return node("imgBadge", rect((1, 1), None, (-14, -14), (52, 52)), image("Badge"), active=visible)

    def side(name, sprite, y, with_badge, label):
        kids = [node("Label", rect((0.5, 0), None, (0, -16), (196, 52)), image("Pill", color="#FFFFFFE6"),
                     children=[node("Text", rect((0, 0), (1, 1), (0, 2), (0, 0)), text(label, 36, WHITE))])]
        if with_badge:
            kids.append(badge())
        return node(name, rect((1, 1), None, (-112, y), (150, 150)), image(sprite, raycast=True), {"type": "Button"},
                    children=kids)

    return node("MetaBar", full(), {"type": "MetaButtons"}, children=[
        node("btnPause", rect((0, 1), None, (104, -218), (THUMB, THUMB)), image("BtnPause", raycast=True),
             {"type": "Button"}),
        side("btnShop", "BtnShop", -300, True, "Shop"),
        side("btnSign", "BtnSign", -500, True, "Daily"),
        side("btnSettings", "BtnSettings", -700, False, "Settings"),
    ])


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump({"generated": MARK, **data}, f, indent=1)
        f.write("\n")


def main():
    write("Win_GameOverWindow.json", game_over())
    write("Win_ShopWindow.json", shop())
    write("Win_SignWindow.json", sign())
    write("Win_SettingWindow.json", settings())
    write("Win_PauseWindow.json", pause())
    write("Win_WelcomeBackWindow.json", welcome_back())
    write("Prefab/MetaBar.json", meta_bar())
    write("Prefab/ShopItem.json", shop_item())
    write("Prefab/SignDay.json", sign_day())
    shop_window = json.load(open(os.path.join(ROOT, "Win_ShopWindow.json")))
    shop_window["children"].append(item_info())
    write("Win_ShopWindow.json", shop_window)
    print("window templates written to", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
