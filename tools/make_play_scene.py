#!/usr/bin/env python3
"""Writes data/scenes/test.json and the templates the play scene needs.

The scene is large and regular (seven hooks, 25 spawners, 40 sea tiles, nine depth bands,
23 gallery pictures), so it is generated; edit the tables here and run again.
"""
import json

from scene_kit import (BROWN, COIN_TEXT, DATA, DIM, GOLD, NAVY, SPRITE_PX, WHITE, dumps, fit,
                       full_rect, image, node, rect)
from settings_kit import popup_object, start_over_question, volume_row

PPU = 30.0

# --- art sizes -------------------------------------------------------------------------------


def world_size(sprite):
    w, h = SPRITE_PX[sprite]
    return w / PPU, h / PPU


def r(v, n=3):
    return [round(x, n) for x in v]


# --- world layout ----------------------------------------------------------------------------
# The rig stands right of the middle: caught fish fly rightwards into the basket, so the
# more of the sea lies left of the basket, the more catches get a visible flight.
RIG_X = 1.8
FISHERMAN = (RIG_X - 2.1, 3.2)
# The rod tip of the mirrored fisherman picture: the svg point (88, 4) of 90x130.
ROD_TIP = (FISHERMAN[0] - (88 - 45) / PPU, FISHERMAN[1] + (65 - 4) / PPU, -1.2)
HOOK_REST = (ROD_TIP[0], 3.0, -1.5)
HOOK_MAX_Y = 3.3
BOAT = (RIG_X, 1.4, 0.0)
BASKET = (RIG_X - 0.4, 2.45, 0.0)
CAT = (RIG_X + 1.7, 2.5, 0.0)
CAMERA_MAX_Y = -5.5
MY_ADS = (BASKET[0] + 0.5, BASKET[1] + 1.6, 0.0)
SEA_TOP = -0.1
SEA_TILES = 20

PILL = [1, 1, 1, 0.92]

# --- fish kinds: gallery order is depth order ------------------------------------------------
# kind: (sprite, tint, scale, band min y, band max y, score, reduceSpeed); kinds 1-6 are the
# levels' own templates.
LEVEL_KINDS = {1: "fish_1", 2: "fish_2", 3: "fish_3", 4: "fish_4", 5: "fish_5", 6: "fish_6"}
DEEP_KINDS = {
    7: ("fish_7", None, 1.0, -125, -94, 100, 0.8),
    8: ("fish_8", None, 1.0, -165, -134, 130, 0.85),
    9: ("fish_9", None, 1.0, -197, -168, 165, 0.9),
    10: ("fish_10", None, 1.0, -230, -204, 200, 0.95),
    11: ("fish_gold", None, 1.0, -248, -234, 240, 0.6),
    12: ("fish_big", None, 0.9, -275, -254, 285, 1.05),
    13: ("fish_13", None, 1.15, -293, -278, 330, 1.1),
    14: ("fish_14", None, 1.4, -322, -298, 380, 1.15),
    15: ("fish_15", None, 1.1, -348, -326, 430, 1.2),
    16: ("fish_16", None, 1.35, -375, -353, 480, 1.25),
    17: ("fish_17", None, 1.1, -398, -378, 540, 1.3),
    18: ("fish_18", None, 1.45, -420, -403, 600, 1.35),
    19: ("fish_19", None, 1.3, -438, -423, 660, 1.4),
    20: ("fish_20", None, 1.6, -462, -443, 720, 1.45),
    21: ("fish_21", None, 1.0, -483, -465, 790, 1.5),
    22: ("fish_22", None, 1.3, -525, -490, 860, 1.55),
    23: ("fish_23", None, 1.3, -568, -530, 940, 1.6),
}
# Where each sprite's head is, as a fraction of its half width (the fish face right).
HEAD_AT = 0.72

# Depth bands of scene-placed fish: (kinds with counts, fish swim speeds).
BANDS = [
    ({6: 2, 7: 4}, (2.2, 1.0)),
    ({8: 3, 9: 3}, (2.4, 1.0)),
    ({10: 3, 11: 2}, (2.6, 1.2)),
    ({12: 2, 13: 3}, (2.6, 1.2)),
    ({14: 3, 15: 3}, (2.8, 1.2)),
    ({16: 3, 17: 2}, (2.8, 1.3)),
    ({18: 3, 19: 3}, (3.0, 1.3)),
    ({20: 3, 21: 2}, (3.0, 1.4)),
    ({22: 3, 23: 3}, (3.2, 1.4)),
]
# A band shows its fish while the hook is this far above or below them: half the view.
BAND_MARGIN = 16
def template_band(k):
    """The swim band of a levels' own fish kind, as its template has it."""
    t = json.loads((DATA / "templates" / f"Fish{k}.json").read_text())
    fish = next(c for c in t["components"] if c["type"] == "CFishScript")
    return fish["minY"], fish["maxY"]


def kind_sprite(k):
    return LEVEL_KINDS.get(k) or DEEP_KINDS[k][0]


def kind_band(k):
    if k in DEEP_KINDS:
        return DEEP_KINDS[k][3], DEEP_KINDS[k][4]
    return template_band(k)


# --- templates -------------------------------------------------------------------------------
def fish_look(sprite):
    """A fish's tail wags through its picture and the two frames tools/make_fish_frames.py
    writes; a big fish of the kind wears the warning mark."""
    return {"type": "FishLook", "frames": [sprite, f"{sprite}_wag1", sprite, f"{sprite}_wag2"],
            "mark": "DangerMark"}


def fish_template(k):
    sprite, tint, scale, lo, hi, score, reduce = DEEP_KINDS[k]
    w, h = world_size(sprite)
    renderer = {"type": "SpriteRenderer", "sprite": sprite}
    if tint:
        renderer["color"] = tint
    t = {"name": f"Fish{k}", "tag": "fish"}
    if scale != 1.0:
        t["scale"] = [scale, scale, 1]
    t |= {
        "components": [
            renderer,
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "isTrigger": True, "size": r([w * 0.88, h * 0.78], 2),
             "layer": "Fish"},
            {"type": "CFishScript", "minX": -10, "maxX": 10, "minY": lo, "maxY": hi,
             "score": score, "reduceSpeed": reduce},
            fish_look(sprite),
        ],
        "children": [{
            "name": "dau",
            "position": [round(w / 2 * HEAD_AT, 2), 0, 0],
            "components": [{"type": "BoxCollider2D", "isTrigger": True,
                            "size": r([w * 0.26, h * 0.55], 2), "layer": "Fish"}],
        }],
    }
    return t


HOOK_TEMPLATE = {
    "name": "luoiCau",
    "tag": "luoiCau",
    "components": [
        {"type": "SpriteRenderer", "sprite": "hook_0", "sortingOrder": 2},
        # No gravity: between casts the hook hangs still under the rod.
        {"type": "Rigidbody2D", "gravityScale": 0, "continuous": True},
        # Around the bend, where a fish is taken.
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.6, "offset": [0.15, -0.35],
         "layer": "Hook"},
        {"type": "LuoiCauScript", "speedBegin": 10, "speedMin": 6},
        {"type": "SpeedChargeGlow", "glow": "charge"},
    ],
    # Shown while a speed-up's charge lasts; drawn behind the hook, around its bend.
    "children": [
        {"name": "charge", "active": False, "position": [0.1, -0.2, 0.1],
         "components": [{"type": "SpriteRenderer", "sprite": "hook_charge", "sortingOrder": 1}]},
    ],
}

# --- UI helpers ------------------------------------------------------------------------------


class Key(str):
    """A text the player reads: its words come from data/lang/<code>/play.json by this key."""


# Every text may shrink this far to stay inside its box in a long language.
SHRINK = 0.6


def text(value, size, color=WHITE, align="MiddleCenter", wrap=False, shrink=SHRINK):
    t = {"type": "Text"}
    if isinstance(value, Key):
        t["key"] = str(value)
    else:
        t["text"] = value
    return t | {"fontSize": size, "minFontSize": round(size * shrink), "color": color,
                "alignment": align, "wrap": wrap}


def bind(method, obj="Menu", component="CMenuPlayScript", args=None):
    b = {"object": obj, "component": component, "method": method}
    if args is not None:
        b["args"] = args
    return b


def label(value, size=32, color=WHITE, pos=(0, 3)):
    return node("Label", [rect((0, 0), pos, (0, 0), (0.5, 0.5), (1, 1)),
                          text(value, size, color)])


def button(name, rect_c, sprite="button", value=None, size=32, on_click=None, children=(),
           active=True, color=None):
    comps = [rect_c, image(sprite, color)]
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    comps.append(b)
    kids = list(children)
    if value is not None:
        kids.insert(0, label(value, size))
    return node(name, comps, kids, active)


def default(button_node):
    """The button Enter (or a controller's A) presses on its panel while no button is focused:
    the panel's main move."""
    button_node["components"].append({"type": "DefaultButton"})
    return button_node


def green(name, pos, size, value, on_click=None, font=32, anchor=(0.5, 1), active=True):
    return button(name, rect(anchor, pos, size), "button", value, font, on_click, active=active)


def orange(name, pos, size, value, on_click=None, font=30, anchor=(0.5, 1), active=True):
    return button(name, rect(anchor, pos, size), "button_orange", value, font, on_click,
                  active=active)


def icon(name, sprite, pos, box, anchor=(0.5, 0.5), rotation=None, color=None, active=True):
    return node(name, [rect(anchor, pos, fit(sprite, *box)), image(sprite, color, False)],
                rotation=rotation, active=active)


# Panel texts sit below the panel picture's wooden rim.
RIM = 12


def title(value, y, size=40, color=NAVY, width=400, name="Title"):
    return node(name, [rect((0.5, 1), (0, y - RIM), (width, size + 14)), text(value, size, color)])


def body(value, y, size=24, color=BROWN, width=380, lines=2, name="Text"):
    return node(name, [rect((0.5, 1), (0, y - RIM - 4), (width, (size + 8) * lines)),
                       text(value, size, color, wrap=True)])


def dim(raycast=True, color=DIM):
    return node("Dim", [full_rect(), image(None, color, raycast)])


def modal(name, size, children, active=False, pos=(0, 0)):
    panel = node("Panel", [rect((0.5, 0.5), pos, size), image("panel")], children)
    return node(name, [], [dim(), panel], active)


def counted(truth, display, delay=0.0):
    """A number text that counts up to each new value: the true text (not drawn) and the
    display beside it, in the same place and style."""
    shown = json.loads(json.dumps(truth))
    shown["name"] = "Shown"
    shown_text = next(c for c in shown["components"] if c["type"] == "Text")
    shown_text.pop("key", None)
    truth["components"].append({"type": "CountUp", "display": display, "delay": delay})
    return [truth, shown]


def pill(name, anchor, pos, size, children, active=True):
    return node(name, [rect(anchor, pos, size, anchor), image("bar_back", None, False)], children,
                active)


# --- Canvas ----------------------------------------------------------------------------------
def top_bar():
    def pill_text(value, left=40, size=28):
        return node("Text", [rect((0, 0), (left / 2 + 4, 1), (-left - 8, 0), (0.5, 0.5), (1, 1)),
                             text(value, size)])

    # The level writes its goal and time as it starts: no stand-in number shows before.
    # The device's back button (Escape on a desktop) pauses, as the pause button does.
    back = {"type": "BackButton", "onBack": [bind("clickPause")]}
    return node("TopBar", [rect((0, 1), (0, -12), (-24, 64), (0.5, 1), (1, 1)), back], [
        pill("LevelPill", (0, 0.5), (0, 0), (100, 56), [
            node("Text", [full_rect(), text("", 28)])]),
        # Wide enough for a level's goal and score at their longest (16200/18100) at full size.
        pill("GoalPill", (0, 0.5), (106, 0), (216, 56), [
            icon("Coin", "coin", (22, 0), (32, 32), (0, 0.5)),
            *counted(pill_text("", 34, 26), "Canvas/TopBar/GoalPill/Shown", delay=0.5)]),
        pill("TimePill", (1, 0.5), (-66, 0), (122, 56), [
            icon("Clock", "clock", (22, 0), (32, 32), (0, 0.5)), pill_text("", 34)]),
        button("btPause", rect((1, 0.5), (0, 0), (60, 60), (1, 0.5)), "button_small",
               on_click=[bind("clickPause")],
               children=[icon("Icon", "icon_pause", (0, 0), (34, 34))]),
    ])


def hud():
    return node("BgPlay", [], [
        pill("FishCount", (0, 1), (12, -88), (150, 54), [
            icon("Fish", "fish_1", (34, 0), (46, 28), (0, 0.5)),
            node("Text", [rect((0, 0), (28, 1), (-56, 0), (0.5, 0.5), (1, 1)),
                          text("0/3", 28)])], ),
        pill("ImageLength", (1, 1), (-12, -88), (170, 54), [
            icon("Hook", "hook_0", (22, 0), (22, 36), (0, 0.5)),
            node("Text", [rect((0, 0), (20, 1), (-40, 0), (0.5, 0.5), (1, 1)),
                          text("", 30)])], active=False),
    ], active=False)


UPGRADES = [
    # name, x, title, icon sprite
    ("btHockSize", -162, Key("UpgradeHook"), "fish_2"),
    ("btLength", 0, Key("UpgradeLine"), "hook_0"),
    ("btOfflineEarn", 162, Key("UpgradeOffline"), "clock"),
]


def upgrade_card(name, x, heading, sprite):
    return node(name, [rect((0.5, 0), (x, 396), (152, 230)), image("panel"), {"type": "Button"},
                       {"type": "TintedLabels"}], [
        title(heading, -28, 24, BROWN, 138),
        icon("Icon", sprite, (0, -82), (64, 44), (0.5, 1)),
        # Rates and capacities grow long late in the game.
        node("Value", [rect((0.5, 0.5), (0, -7), (138, 36)), text("", 25, NAVY, shrink=0.5)]),
        node("Bar", [rect((0.5, 0), (0, 78), (120, 22)), image("bar_back", None, False)], [
            node("Full", [full_rect(), image("bar_fill", None, False, 0)])]),
        node("Price", [rect((0.5, 0), (12, 40), (116, 34)), text("$0", 23, COIN_TEXT)], [
            icon("Coin", "coin", (-14, 0), (26, 26), (0, 0.5))]),
        icon("Video", "icon_play", (0, 40), (40, 40), (0.5, 0), color=[0.2, 0.62, 0.2, 1],
             active=False),
        # Beside the picture, clear of the heading in every language.
        node("Touch", [rect((1, 1), (-28, -82), (44, 44)), image("button_small", None, False)], [
            icon("Arrow", "icon_play", (0, 1), (24, 24), rotation=[0, 0, 90],
                 color=[1, 1, 1, 1])], active=False),
    ])


def upgrade_panel():
    sound = node("SoundBack", [rect((1, 0), (-30, 214), (84, 84), (1, 0.5)),
                               image("button_small", None, False)], [
        button("btSound", rect((0.5, 0.5), (0, 0), (54, 54)), "icon_sound_on")])
    return node("BgWin", [], [
        # The board under the upgrade buttons and the play button.
        node("Board", [rect((0.5, 0), (0, 344), (524, 420)), image("panel", None, True)]),
        pill("CoinTotal", (1, 1), (-12, -88), (184, 56), [
            icon("Coin", "coin", (24, 0), (38, 38), (0, 0.5)),
            *counted(node("Text", [rect((0, 0), (24, 1), (-52, 0), (0.5, 0.5), (1, 1)),
                                   text("$0", 30, GOLD)]),
                     "Canvas/BgWin/CoinTotal/Shown", delay=0.6)]),
        button("btGameCenter", rect((0, 1), (12, -150), (60, 60), (0, 1)), "button_small",
               on_click=[bind("ClickGameCenter")]),
        *[upgrade_card(*u) for u in UPGRADES],
        default(button("btPlay", rect((0.5, 0), (0, 214), (290, 100)), "button",
                       Key("ButtonPlay"), 46, [bind("clickRestart")])),
        button("btOpenFishUI", rect((0, 0), (30, 214), (84, 84), (0, 0.5)), "button_small",
               children=[icon("Fish", "fish_2", (0, 0), (58, 40))]),
        sound,
    ], active=False)


SLOTS = 10
STRIP_H = 76


def fish_strip():
    def slot_x(i):
        return 27 + 54 * i

    able = [icon(f"Able{k}", kind_sprite(k), (slot_x(k - 1), STRIP_H / 2), (48, 38), (0, 0),
                 active=False) for k in range(1, SLOTS + 1)]
    # Pictures are placed by their centre: the anchor is the strip's bottom left.
    for a in able:
        a["components"][0]["pivot"] = [0.5, 0.5]
    locked = []
    for k in range(1, SLOTS + 1):
        n = icon(f"Locked{k}", kind_sprite(k), (slot_x(k - 1), STRIP_H / 2), (48, 38), (0, 0),
                 color=[0.12, 0.18, 0.3, 1], active=False)
        n["components"][0]["pivot"] = [0.5, 0.5]
        n["children"] = [icon("Lock", "icon_lock", (0, 0), (24, 24))]
        locked.append(n)
    tab = button("btShowHide", rect((0.5, 1), (0, -4), (78, 44), (0.5, 0)), "button_small",
                 on_click=[bind("clickButtonShow", "FishAbleSlide", "CMenuFishAble")],
                 children=[icon("Fish", "fish_1", (0, 2), (44, 24))])
    return node("GrFishAble", [rect((0.5, 0), (0, -STRIP_H), (540, STRIP_H), (0.5, 0)),
                               image(None, [0.03, 0.12, 0.24, 0.78]), {"type": "Button"}],
                [tab, *able, *locked])


def result_panel():
    heading = title(Key("ResultTitle"), -52)
    heading["components"].append({
        "type": "ResultTitle", "coinText": "Canvas/BgPreWin/Panel/Coin", "gamePlay": "GamePlay",
        "keyNothing": "ResultNothing", "keyLoss": "ResultLoss", "keyLossBomb": "ResultLossBomb",
        "keyLossDuck": "ResultLossDuck", "keyGood": "ResultGood",
        "keyGreat": "ResultTitle"})
    return modal("BgPreWin", (460, 480), [
        heading,
        body(Key("ResultBody"), -100, lines=1),
        icon("CoinIcon", "coin", (-96, -182), (60, 60), (0.5, 1)),
        node("Coin", [rect((0.5, 1), (42, -180), (210, 72)), text("$0", 56, COIN_TEXT,
                                                                  "MiddleLeft")]),
        orange("btCollectX3", (0, -268), (330, 96), Key("ButtonCollectX3")),
        orange("btCollectX6", (0, -268), (330, 96), Key("ButtonCollectX6"), active=False),
        default(green("btCollectPreWin", (0, -376), (270, 84), Key("ButtonCollect"), font=30)),
    ])


def pause_panel():
    rows = "Canvas/BgPause/Panel"
    panel = modal("BgPause", (460, 770), [
        title(Key("PauseTitle"), -50, 44),
        default(green("btContinue", (0, -146), (280, 88), Key("ButtonContinue"),
                      [bind("clickContinue")], 34)),
        volume_row("Music", "settings.music", True, f"{rows}/Music", -206),
        volume_row("Effects", "settings.effects", False, f"{rows}/Effects", -310),
        orange("btLanguage", (0, -456), (250, 72), Key("TextLanguage"),
               [bind("ClickOpenLanguage")], 28),
        orange("btHome", (0, -536), (250, 72), Key("ButtonMainMenu"), [bind("clickBack")], 28),
        orange("btItems", (0, -620), (250, 72), Key("front.pause.items"), [bind("clickItems")],
               26),
        orange("btStartOver", (0, -704), (250, 72), Key("settings.startOver"),
               [bind("Open", "StartOverPopup", "Popup")], 26),
    ])
    panel["components"].append({"type": "BackButton", "onBack": [bind("clickContinue")]})
    return panel


LANGUAGES = 19
LANGUAGE_ROWS = 10
# The list reads in the order a player looks for a name: those in Latin letters from A to Z,
# accents aside, then the others by their script's place in Unicode (Cyrillic, Devanagari,
# Thai, Han, Hangul). The index is only the saved number.
LANGUAGE_ORDER = [7, 11, 1, 5, 3, 15, 4, 8, 2, 12, 13, 18, 17, 14, 6, 16, 9, 0, 10]


def language_panel():
    """The game's languages, each by its own name, down the left column first."""
    assert sorted(LANGUAGE_ORDER) == list(range(LANGUAGES))
    buttons = []
    for place, i in enumerate(LANGUAGE_ORDER):
        col, row = divmod(place, LANGUAGE_ROWS)
        # The language in use turns green, with a tick in the slot left of its name.
        current = node("Current", [full_rect(), image("button", None, False)],
                       [icon("Tick", "icon_check", (21, 1), (28, 28), (0, 0.5))], active=False)
        name = node("Label", [rect((0, 0), (15, 3), (-42, 0), (0.5, 0.5), (1, 1)),
                              text(Key(f"LanguageName{i}"), 24)])
        buttons.append(button(f"btLanguage{i}",
                              rect((0.5, 1), (-112 + 224 * col, -140 - 62 * row), (212, 56)),
                              "button_orange", on_click=[bind("ClickChooseLanguage", args=[i])],
                              children=[current, name]))
    close = button("btCloseLanguage", rect((1, 1), (-10, -10), (64, 64), (1, 1)),
                   "button_small", "×", 40, [bind("ClickCloseLanguage")])
    # The panel's rim grows with its height: the list keeps clear of it.
    return modal("popupLanguage", (500, 800), [
        title(Key("TextLanguage"), -68, 36, width=340),
        *buttons,
        close,
    ])


GALLERY = 23


def gallery_sprite(k):
    return kind_sprite(k)


def fish_gallery():
    cells = []
    per_row = 5
    for i in range(GALLERY):
        k = i + 1
        col, row = i % per_row, i // per_row
        # Every row centred in the frame, the last and shorter one too.
        in_row = min(per_row, GALLERY - row * per_row)
        x, y = 94 * (col - (in_row - 1) / 2), -178 - 96 * row
        pic = icon("Fish", gallery_sprite(k), (0, 0), (76, 62), color=[0, 0, 0, 1])
        cells.append(node(f"Cell{k}", [rect((0.5, 1), (x, y), (88, 88)),
                                       image(None, [0.55, 0.36, 0.16, 0.22], False)], [pic]))
    return modal("BgFishUI", (510, 770), [
        title(Key("GalleryTitle"), -62, 36),
        body(Key("GalleryBody"), -104, 22, lines=1),
        *cells,
        # Above the frame's wooden rim.
        default(green("btCloseFishUI", (0, 108), (230, 80), Key("ButtonClose"), anchor=(0.5, 0),
                      font=30)),
    ])


def hook_gift():
    hooks = [icon(f"Hook{t}", f"hook_{t}", (0, -226), (70, 110), (0.5, 1), active=False)
             for t in range(7)]
    close = button("btClockHockPopup", rect((1, 1), (-10, -10), (64, 64), (1, 1)), "button_small",
                   "×", 40)
    return modal("popupHockGift", (440, 470), [
        title(Key("HookGiftTitle"), -52, width=280),
        body(Key("HookGiftBody"), -110),
        *hooks,
        # Its handler, added by the menu, opens the hook shop at the hook on offer.
        green("btUnlockHock", (0, -358), (270, 86), Key("ButtonGetIt")),
        close,
    ])


def offline_popup():
    return modal("popupOfflineEarn", (450, 480), [
        title(Key("OfflineTitle"), -52),
        body(Key("OfflineBody"), -110),
        icon("CoinIcon", "coin", (-96, -198), (60, 60), (0.5, 1)),
        node("Score", [rect((0.5, 1), (42, -196), (210, 72)), text("$0", 54, COIN_TEXT,
                                                                   "MiddleLeft")]),
        orange("btDoubleCollect", (0, -284), (320, 90), Key("ButtonCollectX2")),
        default(green("btCollectOfflineEarn", (0, -384), (260, 80), Key("ButtonCollect"),
                      font=30)),
    ])


def rate_popup():
    return modal("BgRate", (440, 380), [
        title(Key("RateTitle"), -56, 34),
        body(Key("RateBody"), -104),
        green("btRate", (0, -200), (270, 88), Key("ButtonRate"), [bind("ClickRatePopup")]),
        default(orange("btLater", (0, -302), (220, 72), Key("ButtonLater"),
                       [bind("ClickCloseRatePopup")], 28)),
    ])


def no_internet():
    return modal("popupNoInternet", (420, 330), [
        title(Key("NoInternetTitle"), -56, 38, width=380),
        body(Key("NoInternetBody"), -112),
        default(green("btCloseNoInternet", (0, -220), (230, 84), Key("ButtonOk"))),
    ])


# Panels the steering tip would lie on: it goes out while one of them is open. The result
# panel is not one; the tip sits below it.
TIP_HIDDEN_UNDER = ["BgWin", "BgStartLevel", "BgFishUI", "BgPreEnd", "BgLevelWin",
                    "BgLevelLose", "popupLanguage", "popupOfflineEarn", "popupHockGift", "BgRate",
                    "popupNoInternet", "popupNotEnoughCoin"]


def tutorial():
    look = {"type": "TipLook", "hideWhile": [f"Canvas/{p}" for p in TIP_HIDDEN_UNDER]}
    return node("BgTutorial", [look], [
        node("Panel", [rect((0.5, 0), (0, 176), (480, 116)),
                       image(None, [0.03, 0.12, 0.24, 0.8], False)], [
            icon("Hook", "hook_0", (40, 0), (40, 64), (0, 0.5)),
            node("Text", [rect((0, 0), (36, 0), (-92, -16), (0.5, 0.5), (1, 1)),
                          text(Key("TextTutorialBegin"), 25, WHITE, wrap=True)]),
        ]),
    ], active=False)


CONFETTI = 28
CONFETTI_COLOURS = [[1, 0.84, 0.22, 1], [0.95, 0.3, 0.25, 1], [0.35, 0.8, 0.4, 1],
                    [0.3, 0.65, 1, 1], [1, 0.55, 0.8, 1], [1, 1, 1, 1]]


def banner(name, sprite, value, font, confetti=None):
    """A level-end ribbon: it only tells, so it looks like no button and takes no tap. Its
    words sit on the band between the ribbon's tails."""
    w, h = SPRITE_PX[sprite]
    words = node("Label", [rect((0, 0), (0, 3), (-150, -56), (0.5, 0.5), (1, 1)),
                           text(value, font, WHITE) | {"outlineColor": NAVY, "outlineWidth": 2}])
    show = {"type": "Celebration", "won": confetti is not None}
    if confetti:
        show["confetti"] = confetti
    return node(name, [rect((0.5, 0.5), (0, 60), (w, h)), image(sprite, None, False), show],
                [words], active=False)


def confetti_pieces(n):
    pieces = []
    for i in range(n):
        size = (12, 20) if i % 2 else (16, 10)
        pieces.append(node(f"Piece{i + 1}", [rect((0.5, 0.5), (0, 0), size),
                                             image(None, CONFETTI_COLOURS[i % 6], False)]))
    return pieces


def unlock_cheer():
    """A new fish kind's moment: its picture and a word pop over the board with a little
    confetti, and go by themselves."""
    path = "Canvas/UnlockCheer/Confetti"
    return node("UnlockCheer", [rect((0.5, 0.5), (0, 170), (380, 120)), image("panel"),
                                {"type": "Celebration", "confetti": path, "seconds": 1.5},
                                {"type": "BriefShow", "seconds": 1.6}], [
        node("Confetti", [rect((0.5, 0.5), (0, 0), (10, 10))], confetti_pieces(14), active=False),
        node("Picture", [rect((0, 0.5), (24, 0), (96, 48), (0, 0.5)), image("fish_1", None, False)]),
        node("Label", [rect((0, 0), (57, 0), (-146, -20), (0.5, 0.5), (1, 1)),
                       text(Key("FishUnlocked"), 32, NAVY)]),
    ], active=False)


def pre_end():
    win = banner("preWin", "banner_win", Key("BannerLevelComplete"), 38,
                 "Canvas/BgPreEnd/Confetti")
    lose = banner("preLose", "banner_lose", Key("BannerTimesUp"), 40)
    confetti = node("Confetti", [rect((0.5, 0.5), (0, 60), (10, 10))], confetti_pieces(CONFETTI),
                    active=False)
    # The confetti flies out from behind the ribbon, which stays readable.
    return node("BgPreEnd", [], [dim(True, [0.02, 0.07, 0.15, 0.45]), confetti, win, lose],
                active=False)


def late_catch():
    """What landed after the end: it waits on the end panel until the player leaves it."""
    return node("LateCatch", [rect((0.5, 1), (70, -222), (150, 40), (0, 0.5)),
                              text("", 30, COIN_TEXT, "MiddleLeft"),
                              {"type": "LateCatchText", "gamePlay": "GamePlay"}])


def level_won():
    again = label(Key("ButtonPlayAgain"), 34) | {"name": "LabelLast", "active": False}
    next_level = button("btNextLevel", rect((0.5, 1), (0, -300), (300, 92)), "button",
                        Key("ButtonNextLevel"), 34, [bind("clickNextLevel")], [again])
    panel = modal("BgLevelWin", (460, 500), [
        title(Key("LevelWonTitle"), -56),
        title(Key("CampaignWonTitle"), -56, name="TitleLast") | {"active": False},
        body(Key("LevelWonBody"), -112),
        body(Key("CampaignWonBody"), -112, name="TextLast") | {"active": False},
        icon("Basket", "basket", (0, -200), (110, 80), (0.5, 1)),
        icon("Trophy", "icon_trophy", (0, -200), (84, 84), (0.5, 1), active=False),
        late_catch(),
        default(next_level),
        orange("btBackLevel", (0, -398), (270, 74), Key("ButtonPreviousLevel"),
               [bind("clickBackLevel")], 26),
    ])
    # After the last level: the campaign is complete, and the button plays it again.
    p = "Canvas/BgLevelWin/Panel/"
    panel["components"].append({
        "type": "LastLevelWords",
        "usual": [p + n for n in ("Title", "Text", "Basket", "btNextLevel/Label")],
        "last": [p + n for n in ("TitleLast", "TextLast", "Trophy", "btNextLevel/LabelLast")]})
    return panel


def level_lost():
    return modal("BgLevelLose", (460, 560), [
        title(Key("LevelLostTitle"), -56),
        body(Key("LevelLostBody"), -112),
        icon("Clock", "clock", (0, -200), (80, 80), (0.5, 1)),
        late_catch(),
        default(green("btContinueLevel", (0, -300), (300, 92), Key("ButtonTryAgain"),
                      [bind("clickReplayLevel")], 34)),
        orange("btBackLevel", (0, -398), (270, 74), Key("ButtonPreviousLevel"),
               [bind("clickBackLevel")], 26),
        # Its handler only hides it (a share cannot be posted from here): not offered.
        orange("btShareLose", (0, -478), (180, 60), Key("ButtonShare"),
               [bind("ClickShareFaceLose")], 24, active=False),
    ])


PRICES = [20, 30, 50, 80, 120, 180, 250, 350, 500, 700]
# Start-panel slots, first used first: the middle, then outwards, in two rows of five.
CARD_SLOTS = [(0, -74), (90, -74), (-90, -74), (180, -74), (-180, -74),
              (0, -220), (90, -220), (-90, -220), (180, -220), (-180, -220)]


def start_panel():
    cards = []
    for k in range(1, SLOTS + 1):
        x, y = CARD_SLOTS[k - 1]
        cards.append(node(f"Card{k}", [
            rect((0.5, 1), (x, y), (88, 140)), image("panel"),
            {"type": "Button", "onClick": [bind("clickUnlock", "FishAble", "MenuPlayFishAble",
                                                [k])]},
            {"type": "ButtonUnlockScript", "pire": PRICES[k - 1], "index": k}], [
            icon("Fish", kind_sprite(k), (0, -58), (66, 50), (0.5, 1)),
            icon("Lock", "icon_lock", (0, -28), (24, 24), (0.5, 1)),
            node("Price", [rect((0.5, 0), (0, 26), (80, 26)),
                           text(f"${PRICES[k - 1]}", 20, COIN_TEXT)]),
        ], active=False))
    # Both notes are hidden until the cards are laid out; then one of them shows.
    panel = "Canvas/BgStartLevel/Panel/"
    area = node("Cards", [rect((0.5, 1), (0, -170), (460, 300), (0.5, 1)),
                          {"type": "EmptyNote", "note": panel + "Cards/Empty",
                           "hint": panel + "Hint",
                           "items": [f"{panel}Cards/Card{k}" for k in range(1, SLOTS + 1)]}], [
        node("Empty", [rect((0.5, 1), (0, -74), (380, 80)),
                       text(Key("StartEmpty"), 22, BROWN, wrap=True)], active=False),
        *cards])
    goal = body("", -92, 26, NAVY, lines=1, name="Goal")
    goal["components"].append({"type": "LevelGoalText", "gamePlay": "GamePlay",
                               "key": "StartGoal"})
    hint = body(Key("StartBody"), -132, 22, lines=1, name="Hint")
    hint["active"] = False
    start = modal("BgStartLevel", (500, 580), [
        title(Key("StartTitle"), -52),
        goal,
        hint,
        area,
        default(green("btStart", (0, 62), (300, 100), Key("ButtonStart"),
                      [bind("clickStartGame", "FishAble", "MenuPlayFishAble")], 44,
                      anchor=(0.5, 0))),
    ], active=True)
    # The dim is there from the first picture and keeps taps off the board beneath; the frame
    # comes once the panel's routine has laid out its cards.
    start["children"][1]["active"] = False
    return start


def not_enough_coin():
    return modal("popupNotEnoughCoin", (400, 300), [
        title(Key("NotEnoughTitle"), -54, 34),
        body(Key("NotEnoughBody"), -100, 22, width=360, lines=1),
        default(green("btClose", (0, -196), (220, 80), Key("ButtonOk"),
                      [bind("clickClosePopup", "FishAble", "MenuPlayFishAble")])),
    ])


def canvas():
    return node("Canvas", [{"type": "Canvas", "referenceResolution": [540, 960]}], [
        top_bar(), hud(), upgrade_panel(), fish_strip(), result_panel(),
        # The tip and the flying coins go over the board and the result, under every popup.
        tutorial(), coin_flights(), unlock_cheer(),
        pause_panel(), start_over_question("StartOverPopup", "StartOver"), language_panel(),
        fish_gallery(), pre_end(), level_won(), level_lost(), start_panel(), not_enough_coin(),
        hook_gift(), offline_popup(), rate_popup(), no_internet(),
    ])


COINS = 14


def coin_flights():
    coins = [node(f"Coin{i + 1}", [rect((0, 0), (0, 0), (34, 34)), image("coin", None, False)],
                  active=False) for i in range(COINS)]
    return node("CoinFlights", [full_rect(), {
        "type": "CoinFlights", "gamePlay": "GamePlay", "basket": "gioCa",
        "tally": "Canvas/TopBar/GoalPill/Coin", "collectFrom": "Canvas/BgPreWin/Panel/CoinIcon",
        "collectTo": "Canvas/BgWin/CoinTotal/Coin", "coinTotal": "Canvas/BgWin/CoinTotal/Text"}],
                coins)


# --- Menu references -------------------------------------------------------------------------
def menu_object():
    c = "Canvas/"
    win = c + "BgWin/"

    def card(name, part):
        return f"{win}{name}/{part}"

    fields = {
        "type": "CMenuPlayScript",
        "BgPlay": c + "BgPlay", "BgPause": c + "BgPause", "BgPreWin": c + "BgPreWin",
        "BgWin": c + "BgWin", "BgRate": c + "BgRate", "offlineEarnUI": c + "popupOfflineEarn",
        "fishUI": c + "BgFishUI", "noInternet": c + "popupNoInternet",
        "popupHockGift": c + "popupHockGift", "tutorial": c + "BgTutorial",
        "ImageLength": c + "BgPlay/ImageLength", "popupLanguage": c + "popupLanguage",
        "languageMarks": [f"{c}popupLanguage/Panel/btLanguage{i}/Current"
                          for i in range(LANGUAGES)],
        "btCollectPreWin": c + "BgPreWin/Panel/btCollectPreWin",
        "btCollectX3": c + "BgPreWin/Panel/btCollectX3",
        "btCollectX6": c + "BgPreWin/Panel/btCollectX6",
        "btShareLose": c + "BgLevelLose/Panel/btShareLose",
        "btGameCenter": win + "btGameCenter",
        "btHockSize": win + "btHockSize", "btLength": win + "btLength",
        "btOfflineEarn": win + "btOfflineEarn",
        "btCollectOfflineEarn": c + "popupOfflineEarn/Panel/btCollectOfflineEarn",
        "btDoubleCollect": c + "popupOfflineEarn/Panel/btDoubleCollect",
        "btOpenFishUI": win + "btOpenFishUI", "btCloseFishUI": c + "BgFishUI/Panel/btCloseFishUI",
        "btSound": win + "SoundBack/btSound",
        "btCloseNoInternet": c + "popupNoInternet/Panel/btCloseNoInternet",
        "btUnlockHock": c + "popupHockGift/Panel/btUnlockHock",
        "btClockHockPopup": c + "popupHockGift/Panel/btClockHockPopup",
        "btBackLevels": [c + "BgLevelWin/Panel/btBackLevel", c + "BgLevelLose/Panel/btBackLevel"],
        "textLevel": c + "TopBar/LevelPill/Text",
        "textTutorial": c + "BgTutorial/Panel/Text",
        "textNumberFish": c + "BgPlay/FishCount/Text",
        "textLengthPlay": c + "BgPlay/ImageLength/Text",
        "textCoinTotal": win + "CoinTotal/Text",
        "textPreWinCoin": c + "BgPreWin/Panel/Coin",
        "textHockSize": card("btHockSize", "Value"),
        "textPriceHockSize": card("btHockSize", "Price"),
        "textLength": card("btLength", "Value"),
        "textLengthPrice": card("btLength", "Price"),
        "textOfflineEarn": card("btOfflineEarn", "Value"),
        "textOfflineEarnPrice": card("btOfflineEarn", "Price"),
        "textScore": c + "popupOfflineEarn/Panel/Score",
        "imageFullHockSize": card("btHockSize", "Bar/Full"),
        "imageFullLength": card("btLength", "Bar/Full"),
        "imageFullEarnOffline": card("btOfflineEarn", "Bar/Full"),
        "imageVideoHockSize": card("btHockSize", "Video"),
        "imageVideoLength": card("btLength", "Video"),
        "imageVideoEarnOffline": card("btOfflineEarn", "Video"),
        "imageTouchHockSize": card("btHockSize", "Touch"),
        "imageTouchLength": card("btLength", "Touch"),
        "imageTouchEarnOffline": card("btOfflineEarn", "Touch"),
        "FishImages": [f"{c}BgFishUI/Panel/Cell{k}/Fish" for k in range(1, GALLERY + 1)],
        "imageHocks": [f"{c}popupHockGift/Panel/Hook{t}" for t in range(7)],
        "spriteSoundOn": "icon_sound_on", "spriteSoundOff": "icon_sound_off",
    }
    # The panels that ask the player something come up one at a time, in this order.
    queue = {"type": "PanelQueue", "panels": [c + p for p in QUEUED_PANELS]}
    return node("Menu", [fields, queue])


QUEUED_PANELS = ["popupOfflineEarn", "BgStartLevel", "popupHockGift", "BgPreEnd", "BgRate",
                 "BgLevelWin", "BgLevelLose", "popupNoInternet"]


def fish_able_objects():
    c = "Canvas/"
    return [
        node("FishAble", [{
            "type": "MenuPlayFishAble",
            "imagesFishAble": [f"{c}GrFishAble/Able{k}" for k in range(1, SLOTS + 1)],
            "imagesFishNotAble": [f"{c}GrFishAble/Locked{k}" for k in range(1, SLOTS + 1)],
            "imagesFishNotAbleBegin": [f"{c}BgStartLevel/Panel/Cards/Card{k}"
                                       for k in range(1, SLOTS + 1)],
            "grFishNotAbleBegin": c + "BgStartLevel",
            "beginFrame": c + "BgStartLevel/Panel",
            "pireFishs": PRICES,
            "popupNotEnoughCoin": c + "popupNotEnoughCoin",
            "unlockCheer": c + "UnlockCheer", "unlockCheerPicture": c + "UnlockCheer/Picture",
        }]),
        # Bounds for a 320-high screen: up rests just below the bottom edge, down leaves the tab.
        node("FishAbleSlide", [{
            "type": "CMenuFishAble", "GrFishAble": c + "GrFishAble",
            "btShowHide": c + "GrFishAble/btShowHide",
            "maxY": -1, "minY": round(-STRIP_H / 3, 2), "isUp": True, "speed": 380,
        }]),
    ]


# --- world -----------------------------------------------------------------------------------
# The water darkens smoothly with depth: each tile's picture fades from white at its top to
# the shade at its bottom that the next tile's tint starts from, so tile after tile multiplies
# the surface colour down without a seam. (surface colour, shade per tile as in the picture).
SEA_COLUMNS = {
    "sea_shallow": ([0.17, 0.72, 0.81], [0.898, 0.902, 0.937]),
    "sea_deep": ([0.10, 0.46, 0.66], [0.890, 0.871, 0.910]),
}


def sea_column(name, sprite, active):
    surface, shade = SEA_COLUMNS[sprite]
    tiles = []
    h = world_size(sprite)[1]
    for i in range(SEA_TILES):
        color = [round(c * f ** i, 4) for c, f in zip(surface, shade)] + [1]
        tiles.append({"name": f"Tile{i + 1}", "position": [0, round(SEA_TOP - h / 2 - h * i, 2), 0],
                      "scale": [1.06, 1.0, 1], "components": [
                          {"type": "SpriteRenderer", "sprite": sprite, "color": color}]})
    return {"name": name, "active": active, "position": [0, 0, 4], "children": tiles}


# --- a sea that lives ------------------------------------------------------------------------
SWELL = {"period": 3, "speed": 0.45, "amplitude": 0.09}
BUBBLES = 24
SPLASH_DROPS = 7
RAYS = [(-6.5, 1.0, 0.55), (-1.5, 1.25, 0.7), (3.0, 0.9, 0.5), (7.0, 1.1, 0.6)]


def waves():
    return [
        {"name": "WavesBack", "position": [0, 0.05, 0.35],
         "components": [{"type": "SpriteRenderer", "sprite": "surface_waves_back"},
                        {"type": "SeaSwell", "period": 3, "speed": -0.25, "amplitude": 0}]},
        {"name": "Waves", "position": [0, -0.2, 0.3],
         "components": [{"type": "SpriteRenderer", "sprite": "surface_waves"},
                        {"type": "SeaSwell", **SWELL}]},
    ]


def ride(anchor="thuyen", lift=1.0, move=False):
    c = {"type": "BoatRide", "swell": "Waves", "anchor": anchor, "lift": lift}
    if move:
        c["moveObject"] = True
    return c


def sea_life():
    ray_h = world_size("light_ray")[1]
    rays = [{"name": f"Ray{i + 1}", "position": [x, round(SEA_TOP - ray_h * k / 2, 2), 0],
             "scale": [k, k, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "light_ray",
                             "color": [1, 1, 1, alpha]}]}
            for i, (x, k, alpha) in enumerate(RAYS)]
    bubbles = [{"name": f"Bubble{i + 1}", "components": [
        {"type": "SpriteRenderer", "sprite": "bubble", "sortingOrder": -1}]}
        for i in range(BUBBLES)]

    def splash(n):
        drops = [{"name": f"Drop{i + 1}", "components": [
            {"type": "SpriteRenderer", "sprite": "droplet", "sortingOrder": 6}]}
            for i in range(SPLASH_DROPS)]
        ring = {"name": "Ring", "components": [
            {"type": "SpriteRenderer", "sprite": "splash_ring", "sortingOrder": 6}]}
        return {"name": f"Splash{n}", "position": [0, SEA_TOP, -1.6],
                "components": [{"type": "SplashBurst"}], "children": [ring, *drops]}

    return [
        {"name": "LightRays", "position": [0, 0, 3.5],
         "components": [{"type": "LightRays"}], "children": rays},
        {"name": "Bubbles", "position": [0, 0, 0.5],
         "components": [{"type": "BubbleField", "surfaceY": SEA_TOP - 0.2}],
         "children": bubbles},
        {"name": "Splashes", "components": [
            {"type": "SplashWatch", "surfaceY": SEA_TOP - 0.05, "bubbles": "Bubbles",
             "splashes": ["Splashes/Splash1", "Splashes/Splash2"]}],
         "children": [splash(1), splash(2)]},
    ]


def band_groups():
    groups = []
    for g, (kinds, (speed, change)) in enumerate(BANDS, start=1):
        fish = []
        lo = min(kind_band(k)[0] for k in kinds)
        hi = max(kind_band(k)[1] for k in kinds)
        n = 0
        for k, count in kinds.items():
            klo, khi = kind_band(k)
            for j in range(count):
                n += 1
                # Spread over the box so that the band looks full as it comes into view.
                x = round(-8 + 16 * ((j * 0.37 + n * 0.61 + g * 0.23) % 1.0), 2)
                y = round(klo + (khi - klo) * ((j + 0.5) / count), 2)
                fish.append({"template": f"Fish{k}", "name": f"fish{k}_{j + 1}",
                             "position": [x, y, 0],
                             "components": [{"type": "CFishScript",
                                             "speedMin": speed, "speedChange": change}]})
        groups.append({
            "name": f"GroupFish{g}",
            "components": [{"type": "GroupFish", "fishs": f"GroupFish{g}/fishs",
                            "minY": lo - BAND_MARGIN, "maxY": hi + BAND_MARGIN}],
            "children": [{"name": "fishs", "active": False, "children": fish}],
        })
    return groups


def hooks():
    holders = []
    for t in range(7):
        holders.append({"name": f"Hook{t}", "children": [{
            "template": "LuoiCau", "name": "luoiCau", "tag": "luoiCau",
            "position": list(r(HOOK_REST)),
            "components": [
                {"type": "SpriteRenderer", "sprite": f"hook_{t}"},
                {"type": "LuoiCauScript", "hookType": t, "maxY": HOOK_MAX_Y,
                 "target": "dayCau", "dayCauScript": "dayCau", "menuPlayScript": "Menu",
                 "cat": "cat"},
            ]}]})
    return {"name": "GroupLuoiCau",
            "components": [{"type": "GroupLuoiCauScript",
                            "luoiCaus": [f"GroupLuoiCau/Hook{t}/luoiCau" for t in range(7)]}],
            "children": holders}


# The wild duck swims at the surface from level 14 on; the spawners of those levels wake it.
DUCK = "vitTroi"
FIRST_DUCK_LEVEL = 14


def duck():
    return {"template": "VitTroi", "name": DUCK, "active": False, "position": [-6.0, 0.9, -1]}


# Starfish rise from the deep once the sea floor has clams (level 9 on), each worth a fish of
# the level's first slot: a small prize for a hook steered onto them.
def starfish():
    return {"template": "SaoBienSpawner", "name": "SaoBienSpawner"}


def spawners():
    out = []
    for level in range(1, 26):
        if not (DATA / "templates" / f"AddLevel{level}.json").exists():
            # A level whose spawn data is not written yet: an empty sea.
            out.append({"name": f"AddLevel{level}", "active": False, "components": [
                {"type": "FishsHelp", "arrayFishAbles": [], "arrayFishNotAbles": []}]})
            continue
        entry = {"template": f"AddLevel{level}"}
        if level >= FIRST_DUCK_LEVEL:
            entry["components"] = [{"type": f"CAddFishLevel{level}", "vitTroi": DUCK}]
        out.append(entry)
    return out


def scene():
    boot = json.loads((DATA / "scenes" / "boot.json").read_text())["objects"]
    fw, fh = world_size("fisherman")
    objects = boot + [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, CAMERA_MAX_Y, -10],
         "components": [
             {"type": "Camera", "orthographicSize": 16,
              "backgroundColor": [0.04, 0.1, 0.2, 1]},
             {"type": "CameraFollow", "target": "GroupLuoiCau/Hook0/luoiCau",
              "maxY": CAMERA_MAX_Y}]},
        {"name": "Sky", "position": [0, round(SEA_TOP + world_size("sky")[1] / 2, 2), 5],
         "scale": [1.06, 1, 1],
         "components": [{"type": "SpriteRenderer", "sprite": "sky"}]},
        {"name": "BackGround",
         "components": [{"type": "BackGroundScript",
                         "bgs": ["BackGround/SeaShallow", "BackGround/SeaDeep"]}],
         "children": [sea_column("SeaShallow", "sea_shallow", True),
                      sea_column("SeaDeep", "sea_deep", False)]},
        *waves(),
        *sea_life(),
        # The fisherman, the cat and the basket draw before the boat, which hides their feet.
        {"name": "nguoiCau", "position": [FISHERMAN[0], FISHERMAN[1], 0], "components": [
            {"type": "SpriteRenderer", "sprite": "fisherman", "flipX": True, "sortingOrder": 1},
            {"type": "BoxCollider2D", "isTrigger": True, "size": r([fw * 0.75, fh * 0.8], 2),
             "offset": [0, -0.2], "layer": "Fisherman"},
            {"type": "NguoiCauScript", "blood": "nguoiCau/blood"}, ride()],
         "children": [{"name": "blood", "active": False, "position": [0.15, 0.2, -0.5],
                       "components": [{"type": "SpriteRenderer", "sprite": "blood",
                                       "sortingOrder": 10}, ride()]}]},
        {"name": "cat", "position": list(CAT), "components": [
            {"type": "SpriteRenderer", "sprite": "cat", "flipX": True, "sortingOrder": 2},
            {"type": "Animator", "rules": [{"param": "Eat", "true": "cat_eat", "false": "cat"}]},
            ride()]},
        {"name": "gioCa", "position": list(BASKET), "scale": [0.8, 0.8, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "basket", "sortingOrder": 3}, ride(),
            {"type": "BasketHop", "gamePlay": "GamePlay"}]},
        {"name": "thuyen", "position": list(BOAT), "components": [
            {"type": "SpriteRenderer", "sprite": "boat", "flipX": True, "sortingOrder": 5},
            {"type": "ThuyenScript"}, ride()]},
        {"name": "dayCau", "position": list(r(ROD_TIP)), "components": [
            {"type": "DayCauScript", "luoiCau": "GroupLuoiCau/Hook0/luoiCau"},
            {"type": "LineRenderer", "positions": [list(r(ROD_TIP)), list(r(HOOK_REST))],
             "width": 0.06, "color": [0.96, 0.97, 1, 0.9], "sortingOrder": 1},
            ride(move=True)]},
        hooks(),
        {"name": "MyAds", "position": list(MY_ADS)},
        {"name": "GamePlay", "components": [{
            "type": "GamePlayScript",
            "textScore": "Canvas/TopBar/GoalPill/Text", "textTime": "Canvas/TopBar/TimePill/Text",
            "preEndGameUI": "Canvas/BgPreEnd", "preWin": "Canvas/BgPreEnd/preWin",
            "preLose": "Canvas/BgPreEnd/preLose", "BgWin": "Canvas/BgLevelWin",
            "BgLose": "Canvas/BgLevelLose", "BgRate": "Canvas/BgRate", "MyAds": "MyAds",
            "scoreTextsUnder": "Canvas/BgWin"}]},
        duck(),
        starfish(),
        *spawners(),
        {"name": "AddFish", "components": [{"type": "CAddFishScript",
                                            "levels": [f"AddLevel{n}" for n in range(1, 26)]}]},
        *band_groups(),
        canvas(),
        menu_object(),
        *fish_able_objects(),
        # "Start over" from the pause panel: asked first, then the game begins at the age gate.
        popup_object("StartOverPopup", "Canvas/popupStartOver"),
        {"name": "StartOver", "components": [{"type": "StartOver", "firstScene": "AskAge"}]},
    ]
    return {"objects": objects}


def write(path, doc):
    path.write_text(dumps(doc) + "\n")


def main():
    write(DATA / "templates" / "LuoiCau.json", HOOK_TEMPLATE)
    for k in DEEP_KINDS:
        write(DATA / "templates" / f"Fish{k}.json", fish_template(k))
    write(DATA / "scenes" / "test.json", scene())


if __name__ == "__main__":
    main()
