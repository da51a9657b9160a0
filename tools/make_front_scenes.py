#!/usr/bin/env python3
"""Writes the front-end scenes: the age gate, the main menu, the level map, the items scene
with the hook shop, and the ranking board (data/scenes/AskAge.json, CBeginScene.json,
MapLevel.json, SceneItem.json, MainMenu.json).

Every text a player reads is a key of the English texts in data/lang/en/ (checked here; this
generator's own are in front.json); numbers and prices are written as they are. Edit the tables and layouts here and run again.
"""
import json
import sys

from scene_kit import (BROWN, COIN_TEXT, DATA, DIM, GOLD, NAVY, WHITE, dumps, fit, full_rect,
                       image, node, rect)
from settings_kit import (popup_object, quit_question, settings_panel, start_over_question)

# The English texts: the scenes may use any key of the language's files; every key of
# front.json, this generator's own, must be used.
TEXTS = {}
for texts in sorted((DATA / "lang" / "en").glob("*.json")):
    TEXTS |= json.loads(texts.read_text())
FRONT_KEYS = set(json.loads((DATA / "lang" / "en" / "front.json").read_text()))
USED_KEYS = set()
# Every text may shrink this far to stay inside its box in a long language.
SHRINK = 0.6

TITLE_ORANGE = [1, 0.6, 0.1, 1]
SEA_NIGHT = [0.04, 0.1, 0.2, 1]
# The sea's picture is a white fade that its tint colours: the water under the boat, and open
# water a little deeper down.
SEA_SURFACE = [0.17, 0.72, 0.81, 1]
SEA_OPEN = [0.13, 0.58, 0.72, 1]

# Hook shop: price and cast bonus of hooks 1 to 6. A hook is offered (the play scene's gift
# popup) when the line reaches 10, 20, 30, 35, 40 and 45 steps; each price is about two line
# steps at that point, so the next hook is a goal a player reaches by then.
HOOK_PRICES = [1500, 10000, 60000, 140000, 300000, 550000]


# --- UI helpers ------------------------------------------------------------------------------


def text(key=None, size=28, color=WHITE, align="MiddleCenter", wrap=False, value=None):
    """A text: a key of front.json, or a value that needs no translation (numbers, prices)."""
    c = {"type": "Text", "fontSize": size, "minFontSize": round(size * SHRINK), "color": color,
         "alignment": align, "wrap": wrap}
    if key is not None:
        if key not in TEXTS:
            sys.exit(f"make_front_scenes: key \"{key}\" is in no file of data/lang/en/")
        USED_KEYS.add(key)
        c["key"] = key
    else:
        c["text"] = value if value is not None else ""
    return c


def bind(obj, component, method, args=None):
    b = {"object": obj, "component": component, "method": method}
    if args is not None:
        b["args"] = args
    return b


def label(key=None, size=32, color=WHITE, value=None, pos=(0, 3), name="Label"):
    return node(name, [rect((0, 0), pos, (-16, 0), (0.5, 0.5), (1, 1)),
                       text(key, size, color, value=value)])


def button(name, rect_c, sprite, on_click, children=(), color=None, extra=None):
    b = {"type": "Button", "onClick": on_click}
    if extra:
        b |= extra
    return node(name, [rect_c, image(sprite, color), b], children)


def icon(name, sprite, pos, box, anchor=(0.5, 0.5), color=None, active=True, pivot=None):
    return node(name, [rect(anchor, pos, fit(sprite, *box), pivot), image(sprite, color, False)],
                active=active)


def back_button(binding):
    return button("btBack", rect((0, 0), (20, 20), (88, 88), (0, 0)), "button_small", [binding],
                  [icon("Icon", "icon_back", (0, 3), (46, 46))])


def title_plate(key, y=-16, width=420):
    return node("TitlePlate", [rect((0.5, 1), (0, y), (width, 92), (0.5, 1)), image("panel")], [
        node("Title", [rect((0, 0), (0, -2), (-30, -24), (0.5, 0.5), (1, 1)),
                       text(key, 36, NAVY)])])


def panel(name, pos, size, children, anchor=(0.5, 1), pivot=(0.5, 1), raycast=True, extra=()):
    return node(name, [rect(anchor, pos, size, pivot), image("panel", None, raycast), *extra],
                children)


def default(button_node):
    """The button Enter (or a controller's A) presses on its screen while no button is focused."""
    button_node["components"].append({"type": "DefaultButton"})
    return button_node


def back_key(binding):
    """What the device's back button (Escape on a desktop) does while the object is active."""
    return {"type": "BackButton", "onBack": [binding]}


def back_key_object(binding):
    """The screen's own back key, ahead of the canvas so that a popup's back key wins."""
    return node("BackKey", [back_key(binding)])


# --- worlds ----------------------------------------------------------------------------------
def boot():
    return json.loads((DATA / "scenes" / "boot.json").read_text())["objects"]


def sprite(name, sprite_name, pos, scale=None, rotation=None, color=None, order=None):
    r = {"type": "SpriteRenderer", "sprite": sprite_name}
    if color:
        r["color"] = color
    if order is not None:
        r["sortingOrder"] = order
    n = {"name": name, "position": list(pos), "components": [r]}
    if scale:
        n["scale"] = list(scale)
    if rotation:
        n["rotation"] = list(rotation)
    return n


def swelling(waves):
    """The waves roll as in play."""
    waves["components"].append({"type": "SeaSwell", "period": 3, "speed": 0.45,
                                "amplitude": 0.09})
    return waves


def riding(obj):
    """Aboard: rises and falls with the wave under the boat."""
    obj["components"].append({"type": "BoatRide", "swell": "Waves", "anchor": "Boat"})
    return obj


def seaside_world():
    """The boat on the sea under the sky, as the main menu and the age gate show it."""
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
            {"type": "Camera", "orthographicSize": 16,
             "backgroundColor": [0.55, 0.84, 0.96, 1]}]},
        sprite("Sky", "sky", (0, 11, 5), (1.05, 1.45, 1)),
        sprite("Sea", "sea_shallow", (0, -14.6, 4), (1.06, 1, 1), color=SEA_SURFACE),
        swelling(sprite("Waves", "surface_waves", (0, 1.2, 1))),
        riding(sprite("Fisherman", "fisherman", (-0.3, 4.4, 0.6))),
        riding(sprite("Cat", "cat", (2.1, 3.7, 0.6))),
        riding(sprite("Boat", "boat", (0, 2.6, 0.5))),
        sprite("Fish", "fish_2", (-7.4, -1.6, 0)),
        sprite("Fish2", "fish_4", (7.4, -3.6, 0), rotation=(0, 180, 0)),
    ]


def underwater_world(fish):
    """Open water seen from inside: the map, the items scene and the board sit over it."""
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 16, "backgroundColor": SEA_NIGHT}]},
        sprite("Sea", "sea_shallow", (0, 0, 4), (1.06, 1, 1), color=SEA_OPEN),
        sprite("Starfish", "starfish", (-7.2, -14.6, 1)),
        sprite("Clam", "clam_closed", (6.8, -14.7, 1)),
    ]
    for i, (name, x, y, mirrored) in enumerate(fish):
        objects.append(sprite(f"Fish{i + 1}", name, (x, y, 2),
                              rotation=(0, 180, 0) if mirrored else None,
                              color=[0.75, 0.85, 0.95, 0.75]))
    return objects


def canvas(children):
    return node("Canvas", [{"type": "Canvas", "referenceResolution": [540, 960]}], children)


# --- age gate --------------------------------------------------------------------------------
def ask_age():
    answer = [bind("AskAge", "MenuAskAge", "OpenScene", ["CBeginScene"])]
    ui = canvas([
        node("Title", [rect((0.5, 1), (0, -40), (500, 90), (0.5, 1)),
                       text("GameTitle", 64, TITLE_ORANGE)]),
        panel("Panel", (0, 40), (470, 400), [
            node("Heading", [rect((0.5, 1), (0, -34), (420, 52), (0.5, 1)),
                             text("front.age.title", 38, NAVY)]),
            node("Question", [rect((0.5, 1), (0, -92), (420, 40), (0.5, 1)),
                              text("front.age.question", 28, BROWN)]),
            button("btOlder", rect((0.5, 1), (0, -150), (310, 92), (0.5, 1)), "button", answer,
                   [label("front.age.older", 32)]),
            button("btYounger", rect((0.5, 1), (0, -256), (250, 76), (0.5, 1)), "button_orange",
                   answer, [label("front.age.younger", 28)]),
            node("Note", [rect((0.5, 0), (0, 40), (420, 30), (0.5, 0)),
                          text("front.age.note", 20, BROWN)]),
        ], anchor=(0.5, 0), pivot=(0.5, 0)),
    ])
    ui["children"].append(quit_question("QuitPopup", "Quit"))
    return {"objects": boot() + seaside_world() + [
        back_key_object(bind("QuitPopup", "Popup", "Open")), ui,
        node("AskAge", [{"type": "MenuAskAge"}]),
        popup_object("QuitPopup", "Canvas/popupQuit"), node("Quit", [{"type": "QuitPrompt"}])]}


# --- main menu -------------------------------------------------------------------------------
def menu_bind(method):
    return [bind("Menu", "CMenuBeginScript", method)]


def round_button(name, x, y, sprite_name, key, method, size=104):
    b = button(name, rect((0.5, 0), (x, y), (size, size), (0.5, 0)), "button_small",
               menu_bind(method), [icon("Icon", sprite_name, (0, 4), (size * 0.52, size * 0.52))])
    caption = node(name + "Label", [rect((0.5, 0), (x, y - 36), (170, 32), (0.5, 0)),
                                    text(key, 24, WHITE)])
    return [b, caption]


def main_menu():
    ui = canvas([
        node("Title", [rect((0.5, 1), (0, -40), (500, 90), (0.5, 1)),
                       text("GameTitle", 64, TITLE_ORANGE)]),
        node("Subtitle", [rect((0.5, 1), (0, -126), (500, 40), (0.5, 1)),
                          text("MenuSubtitle", 24, NAVY)]),
        panel("Coins", (0, -186), (280, 94), [
            icon("Coin", "coin", (30, 0), (42, 42), (0, 0.5), pivot=(0, 0.5)),
            node("TextCoin", [rect((0, 0), (24, 0), (-70, -20), (0.5, 0.5), (1, 1)),
                              text(None, 24, BROWN)]),
        ], raycast=False),
        default(button("BtPlay", rect((0.5, 0), (0, 318), (290, 100), (0.5, 0)), "button",
                       menu_bind("clickPlay"), [label("ButtonMenuPlay", 44)])),
        # Settings: the volumes and starting over. Open, they hold back the start of play.
        button("BtSettings", rect((0, 1), (14, -14), (76, 76), (0, 1)), "button_small",
               [bind("SettingsPopup", "Popup", "Open"), *menu_bind("HoldAutoPlay")],
               [icon("Icon", "icon_settings", (0, 2), (44, 44))]),
        *round_button("BtMap", -150, 178, "icon_map", "front.menu.map", "clickMap"),
        *round_button("BtItems", 0, 178, "hook_3", "front.menu.items", "clickHelp"),
        *round_button("BtRank", 150, 178, "icon_trophy", "front.menu.ranking", "clickRank"),
        *[button(name, rect((0.5, 0), (x, 36), (156, 64), (0.5, 0)), "button_orange",
                 menu_bind(method), [label(key, 24)])
          for name, x, key, method in [("BtRate", -168, "front.menu.rate", "clickLike"),
                                       ("BtShare", 0, "front.menu.share", "ShareScoreOnFB"),
                                       ("BtQuit", 168, "ButtonQuit", "clickQuit")]],
        # Hidden when the menu opens; kept for a leaderboard service the game may get.
        # Inactive already in the scene: the first frame is drawn before the menu starts.
        {**button("BtGameCenter", rect((1, 1), (-10, -10), (60, 60), (1, 1)), "button_small",
                  menu_bind("ShowGameCenter")), "active": False},
    ])
    resume = menu_bind("ResumeAutoPlay")
    ui["children"] += [
        settings_panel("StartOverPopup", [bind("SettingsPopup", "Popup", "Close"), *resume]),
        start_over_question("StartOverPopup", "StartOver"),
        quit_question("QuitPopup", "Quit", resume),
    ]
    menu = node("Menu", [{"type": "CMenuBeginScript", "textCoin": "Canvas/Coins/TextCoin",
                          "btGameCenter": "Canvas/BtGameCenter",
                          "btShareFace": "Canvas/BtShare", "probeTimeout": 5}])
    # The back key asks whether to quit.
    back = back_key_object(bind("QuitPopup", "Popup", "Open"))
    back["components"][0]["onBack"] += menu_bind("HoldAutoPlay")
    return {"objects": boot() + seaside_world() + [back, ui, menu] + [
        popup_object("SettingsPopup", "Canvas/popupSettings"),
        popup_object("StartOverPopup", "Canvas/popupStartOver"),
        popup_object("QuitPopup", "Canvas/popupQuit"),
        node("StartOver", [{"type": "StartOver", "menu": "Menu", "firstScene": "AskAge"}]),
        node("Quit", [{"type": "QuitPrompt"}])]}


# --- level map -------------------------------------------------------------------------------
LEVELS = 25
MAP_COLUMNS = 5
BUOY = 80


def level_centre(level):
    """Canvas point of a level's buoy, from the top left: rows of five that wind down into
    the deep, each row's buoys rocking up and down."""
    i = level - 1
    row, col = divmod(i, MAP_COLUMNS)
    if row % 2:
        col = MAP_COLUMNS - 1 - col
    x = 70 + 100 * col
    y = 190 + 140 * row + (18 if col % 2 else -18)
    return x, y


def map_level():
    path = []
    n = 0
    for level in range(1, LEVELS):
        (x0, y0), (x1, y1) = level_centre(level), level_centre(level + 1)
        steps = 2 if abs(y1 - y0) > 60 else 1
        for s in range(1, steps + 1):
            t = s / (steps + 1)
            n += 1
            path.append(icon(f"Dot{n}", "map_dot", (x0 + (x1 - x0) * t, -(y0 + (y1 - y0) * t)),
                             (16, 16), (0, 1)))
    buoys = []
    for level in range(1, LEVELS + 1):
        x, y = level_centre(level)
        buoys.append(button(
            f"Level{level}", rect((0, 1), (x, -y), (BUOY, BUOY)), "map_buoy",
            [bind("Map", "CMenuMapLevel", "clickButtonLevel", [level])], [
                node("Number", [rect((0, 0), (0, 3), (0, 0), (0.5, 0.5), (1, 1)),
                                text(None, 28, [0.04, 0.1, 0.2, 1], value=str(level))]),
                # Over the number: a locked level shows its lock first.
                icon("Lock", "icon_lock", (0, 3), (40, 40), active=False),
            ],
            # A locked buoy shows its own blue, not a grey wash over it.
            extra={"disabledColor": [1, 1, 1, 1]}))
    ui = canvas([
        title_plate("front.map.title"),
        node("Path", [full_rect()], path),
        node("Levels", [full_rect()], buoys),
        back_button(bind("Map", "CMenuMapLevel", "clickBack")),
    ])
    # Fish peek in from the edges between the rows.
    fish = [("fish_1", -8.2, 7.3, False), ("fish_3", 8.1, 2.7, True), ("fish_5", -8.1, -2.0, False),
            ("fish_8", 7.6, -6.7, True), ("fish_9", 2.4, -12.8, True)]
    mapper = node("Map", [
        {"type": "CMenuMapLevel",
         "buttons": [f"Canvas/Levels/Level{k}" for k in range(1, LEVELS + 1)],
         "locks": [f"Canvas/Levels/Level{k}/Lock" for k in range(1, LEVELS + 1)]}])
    return {"objects": boot() + underwater_world(fish) + [
        back_key_object(bind("Map", "CMenuMapLevel", "clickBack")), ui, mapper]}


# --- items scene -----------------------------------------------------------------------------
def items_bind(method):
    return [bind("Items", "MenuItemsScript", method)]


def page_card(name, x, key, pictures, method):
    return button(name, rect((0.5, 1), (x, -130), (156, 200), (0.5, 1)), "panel",
                  items_bind(method), [
                      *pictures,
                      node("Label", [rect((0.5, 0), (0, 26), (140, 40), (0.5, 0)),
                                     text(key, 28, NAVY)])])


def begin_page():
    return node("Begin", [full_rect()], [
        title_plate("front.items.title"),
        page_card("btFishs", -170, "front.items.fish",
                  [icon("Fish", "fish_2", (0, -66), (110, 64), (0.5, 1), pivot=(0.5, 1))],
                  "showFishs"),
        page_card("btItems", 0, "front.items.items",
                  [icon("Bomb", "bomb", (-24, -72), (62, 62), (0.5, 1), pivot=(0.5, 1)),
                   icon("Clock", "clock", (26, -58), (52, 52), (0.5, 1), pivot=(0.5, 1))],
                  "showItems"),
        page_card("btLuoiCaus", 170, "front.items.hooks",
                  [icon("Hook", "hook_4", (0, -40), (60, 96), (0.5, 1), pivot=(0.5, 1))],
                  "showLuoiCaus"),
        panel("Help", (0, -358), (500, 380), [
            node("Heading", [rect((0.5, 1), (0, -34), (440, 50), (0.5, 1)),
                             text("front.help.title", 34, NAVY)]),
            node("Text", [rect((0.5, 1), (0, -92), (430, 250), (0.5, 1)),
                          text("front.help.text", 24, BROWN, "UpperCenter", wrap=True)]),
        ], raycast=False, extra=[{"type": "MenuHelpPlay"}]),
    ])


def fish_kinds():
    kinds = []
    k = 1
    while (DATA / "templates" / f"Fish{k}.json").exists():
        kinds.append(k)
        k += 1
    return kinds


def fish_template_look(k):
    t = json.loads((DATA / "templates" / f"Fish{k}.json").read_text())
    look = next(c for c in t["components"] if c["type"] == "SpriteRenderer")
    return look["sprite"]


FISH_COLUMNS = 5


def fish_page():
    cells = []
    for i, k in enumerate(fish_kinds()):
        row, col = divmod(i, FISH_COLUMNS)
        x, y = -188 + 94 * col, -56 - 110 * row
        sprite_name = fish_template_look(k)
        cells.append(node(f"Cell{k}", [rect((0.5, 1), (x, y), (88, 98), (0.5, 1)),
                                        image(None, [0.55, 0.36, 0.16, 0.22], False)], [
            node("Fish", [rect((0.5, 1), (0, -8), fit(sprite_name, 78, 54), (0.5, 1)),
                          image(sprite_name, None, False)]),
            node("Worth", [rect((0.5, 0), (0, 4), (88, 30), (0.5, 0)),
                           text(None, 22, COIN_TEXT, value="?")]),
        ]))
    c = "Canvas/Fishs/Panel/"
    kinds = fish_kinds()
    page = {"type": "ItemsFishPage", "kinds": [f"Fish{k}" for k in kinds],
            "fishImages": [f"{c}Cell{k}/Fish" for k in kinds],
            "worthTexts": [f"{c}Cell{k}/Worth" for k in kinds]}
    # Filled in when the page first opens.
    return node("Fishs", [full_rect(), page], [
        title_plate("front.fish.title"),
        panel("Panel", (0, -116), (516, 720), [
            *cells,
            node("Note", [rect((0.5, 0), (0, 72), (460, 34), (0.5, 0)),
                          text("front.fish.note", 22, BROWN)]),
        ], raycast=False),
    ], active=False)


ITEM_ROWS = [
    ("Clock", "clock", "front.item.clock"),
    ("SpeedUp", "speed_up", "front.item.speedUp"),
    ("SlowDown", "slow_down", "front.item.slowDown"),
    ("Bomb", "bomb", "front.item.bomb"),
    ("Clam", "clam_open_white", "front.item.clam"),
    ("Duck", "duck", "front.item.duck"),
    ("BigFish", "fish_big", "front.item.bigFish"),
    ("Starfish", "starfish", "front.item.starfish"),
    ("GoldenFish", "fish_gold", "front.item.goldenFish"),
]


def items_page():
    rows = []
    for i, (name, sprite_name, key) in enumerate(ITEM_ROWS):
        y = -30 - 72 * i
        rows.append(node(name, [rect((0.5, 1), (0, y), (470, 68), (0.5, 1)),
                                image(None, [0.55, 0.36, 0.16, 0.16], False)], [
            icon("Icon", sprite_name, (46, 0), (64, 54), (0, 0.5)),
            node("Text", [rect((0, 0), (52, 0), (-124, -8), (0.5, 0.5), (1, 1)),
                          text(key, 20, BROWN, "MiddleLeft", wrap=True)]),
        ]))
    return node("Items", [full_rect()], [
        title_plate("front.items.items"),
        panel("Panel", (0, -116), (516, 720), rows, raycast=False),
    ], active=False)


def hook_card(k):
    col, row = (k - 1) % 2, (k - 1) // 2
    x, y = -120 + 240 * col, -44 - 192 * row
    return node(f"Hook{k}", [rect((0.5, 1), (x, y), (226, 186), (0.5, 1)),
                             image(None, [0.55, 0.36, 0.16, 0.16], False)], [
        icon("Picture", f"hook_{k}", (-68, -14), (56, 96), (0.5, 1), pivot=(0.5, 1)),
        node("Bonus", [rect((0.5, 1), (30, -14), (140, 40), (0.5, 1)),
                       text(None, 32, [0.2, 0.55, 0.2, 1], value=f"+{10 * k}%")]),
        node("BonusNote", [rect((0.5, 1), (30, -52), (140, 26), (0.5, 1)),
                           text("front.hooks.bonusNote", 17, BROWN)]),
        node("Price", [rect((0.5, 1), (44, -82), (116, 32), (0.5, 1)),
                       text(None, 23, COIN_TEXT, "MiddleLeft",
                            value=f"${HOOK_PRICES[k - 1]}")], [
            icon("Coin", "coin", (-4, 0), (26, 26), (0, 0.5), pivot=(1, 0.5))]),
        button("Button", rect((0.5, 0), (0, 12), (196, 58), (0.5, 0)), "button",
               [bind("Shop", "CGroupItemLuoiCau", "clickButton", [k])],
               [label(None, 26)]),
        in_use_mark(),
        offer_mark(),
    ])


IN_USE_EDGE = 5


def in_use_mark():
    """Over the card of the hook the player fishes with: a gold frame, and a tag over the
    price, which that hook no longer needs."""
    e = IN_USE_EDGE
    edges = [("Top", (0, 1), (1, 1), (0.5, 1), (0, e)), ("Bottom", (0, 0), (1, 0), (0.5, 0), (0, e)),
             ("Left", (0, 0), (0, 1), (0, 0.5), (e, 0)), ("Right", (1, 0), (1, 1), (1, 0.5), (e, 0))]
    frame = [node(name, [rect(lo, (0, 0), size, pivot, hi), image(None, GOLD, False)])
             for name, lo, hi, pivot, size in edges]
    tag = node("Tag", [rect((0.5, 1), (30, -79), (150, 34), (0.5, 1)),
                       image("bar_back", None, False)], [
        icon("Tick", "icon_check", (18, 0), (26, 26), (0, 0.5)),
        node("Text", [rect((0, 0), (13, 1), (-42, -4), (0.5, 0.5), (1, 1)),
                      text("front.hooks.inUse", 20, GOLD)]),
    ])
    return node("Chosen", [full_rect()], [*frame, tag], active=False)


OFFER_GREEN = [0.35, 0.8, 0.4, 1]


def offer_mark():
    """Over the card of the hook the play scene's gift offers: a green frame and a star."""
    e = IN_USE_EDGE
    edges = [("Top", (0, 1), (1, 1), (0.5, 1), (0, e)), ("Bottom", (0, 0), (1, 0), (0.5, 0), (0, e)),
             ("Left", (0, 0), (0, 1), (0, 0.5), (e, 0)), ("Right", (1, 0), (1, 1), (1, 0.5), (e, 0))]
    frame = [node(name, [rect(lo, (0, 0), size, pivot, hi), image(None, OFFER_GREEN, False)])
             for name, lo, hi, pivot, size in edges]
    star = icon("Star", "icon_star", (-6, 6), (40, 40), (0, 1), pivot=(0, 1))
    return node("Offer", [full_rect()], [*frame, star], active=False)


CONFETTI_COLOURS = [[1, 0.84, 0.22, 1], [0.95, 0.3, 0.25, 1], [0.35, 0.8, 0.4, 1],
                    [0.3, 0.65, 1, 1], [1, 0.55, 0.8, 1], [1, 1, 1, 1]]


def buy_cheer():
    """A hook just bought: its picture and a word pop over the shop with a little confetti,
    and go by themselves."""
    pieces = []
    for i in range(14):
        size = (12, 20) if i % 2 else (16, 10)
        pieces.append(node(f"Piece{i + 1}", [rect((0.5, 0.5), (0, 0), size),
                                             image(None, CONFETTI_COLOURS[i % 6], False)]))
    return node("BuyCheer", [rect((0.5, 0.5), (0, 60), (380, 120)), image("panel"),
                             {"type": "Celebration", "confetti": "Canvas/BuyCheer/Confetti",
                              "seconds": 1.5},
                             {"type": "BriefShow", "seconds": 1.6}], [
        node("Confetti", [rect((0.5, 0.5), (0, 0), (10, 10))], pieces, active=False),
        node("Picture", [rect((0, 0.5), (40, 0), (48, 82), (0, 0.5)), image("hook_1", None, False)]),
        node("Label", [rect((0, 0), (50, 0), (-132, -20), (0.5, 0.5), (1, 1)),
                       text("front.hooks.bought", 32, NAVY)]),
    ], active=False)


def hooks_page():
    return node("LuoiCaus", [full_rect()], [
        node("TitleSlot", [rect((0.5, 1), (-80, 0), (300, 120), (0.5, 1))],
             [title_plate("front.hooks.title", width=280)]),
        node("CoinPill", [rect((1, 1), (-16, -34), (170, 56), (1, 1)),
                          image("bar_back", None, False)], [
            icon("Coin", "coin", (22, 0), (36, 36), (0, 0.5)),
            node("Text", [rect((0, 0), (22, 1), (-50, 0), (0.5, 0.5), (1, 1)),
                          text(None, 26, GOLD, value="$0")])]),
        panel("Panel", (0, -116), (516, 720), [
            *[hook_card(k) for k in range(1, 7)],
            node("Note", [rect((0.5, 0), (0, 70), (460, 30), (0.5, 0)),
                          text("front.hooks.note", 19, BROWN)]),
        ], raycast=False),
    ], active=False)


def not_enough_coin():
    close = bind("Shop", "CGroupItemLuoiCau", "clickClosePopup")
    return node("popupNoHaveEnoughCoin", [back_key(close)], [
        node("Dim", [full_rect(), image(None, DIM, True)]),
        panel("Panel", (0, 0), (420, 300), [
            node("Title", [rect((0.5, 1), (0, -40), (380, 48), (0.5, 1)),
                           text("front.hooks.noCoinTitle", 34, NAVY)]),
            node("Text", [rect((0.5, 1), (0, -96), (380, 60), (0.5, 1)),
                          text("front.hooks.noCoinText", 23, BROWN, wrap=True)]),
            default(button("btClose", rect((0.5, 0), (0, 34), (220, 80), (0.5, 0)), "button",
                           [close], [label("front.ok", 32)])),
        ], anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
    ], active=False)


def scene_item():
    back = bind("Items", "MenuItemsScript", "back")
    ui = canvas([begin_page(), fish_page(), items_page(), hooks_page(), back_button(back),
                 buy_cheer(), not_enough_coin()])
    c = "Canvas/"
    cards = c + "LuoiCaus/Panel/"
    shop = {"type": "CGroupItemLuoiCau", "popupNoHaveEnoughCoin": c + "popupNoHaveEnoughCoin",
            "textCoin": c + "LuoiCaus/CoinPill/Text"}
    for k in range(1, 7):
        shop[f"textLuoiCau{k}"] = f"{cards}Hook{k}/Button/Label"
        shop[f"pireLuoiCau{k}"] = HOOK_PRICES[k - 1]
    shop["chosenMarks"] = [f"{cards}Hook{k}/Chosen" for k in range(1, 7)]
    shop["offerMarks"] = [f"{cards}Hook{k}/Offer" for k in range(1, 7)]
    shop["hookPictures"] = [f"{cards}Hook{k}/Picture" for k in range(1, 7)]
    shop["buyCheer"] = c + "BuyCheer"
    shop["buyCheerPicture"] = c + "BuyCheer/Picture"
    fish = [("fish_6", -6.8, 9.0, True), ("fish_2", 6.5, 2.5, False), ("fish_9", -6.6, -7.0, True)]
    return {"objects": boot() + underwater_world(fish) + [
        back_key_object(back),
        ui,
        node("Items", [{"type": "MenuItemsScript", "begin": c + "Begin", "fishs": c + "Fishs",
                        "items": c + "Items", "luoicaus": c + "LuoiCaus"}]),
        node("Shop", [shop]),
    ]}


# --- ranking board ---------------------------------------------------------------------------
BOARD_ROWS = 13


def board_row(level):
    col, row = divmod(level - 1, BOARD_ROWS)
    x, y = -117 + 234 * col, -96 - 41 * row
    return node(f"Row{level}", [rect((0.5, 1), (x, y), (226, 38), (0.5, 1)),
                                image(None, [0.55, 0.36, 0.16, 0.14 if level % 2 else 0.24],
                                      False)], [
        node("Level", [rect((0, 0.5), (4, 0), (38, 38), (0, 0.5)), image("map_buoy", None, False)],
             [node("Number", [rect(size=(22, 22)), text(None, 16, NAVY, value=str(level))])]),
        # Between the buoy and the star.
        node("Best", [rect((0, 0), (1, 0), (-90, 0), (0.5, 0.5), (1, 1)),
                      text(None, 21, BROWN)]),
        icon("Won", "icon_star", (-8, 0), (30, 30), (1, 0.5), active=False, pivot=(1, 0.5)),
    ])


def ranking():
    back = bind("Board", "MenuRankingScript", "clickBack")
    banner = button("Banner", rect((1, 0), (-20, 28), (392, 84), (1, 0)), "button",
                    [bind("Canvas/Banner", "Banner", "OpenLink")], [
                        icon("Star", "icon_star", (26, 3), (48, 48), (0, 0.5), pivot=(0, 0.5)),
                        node("Label", [rect((0, 0), (30, 3), (-92, 0), (0.5, 0.5), (1, 1)),
                                       text("front.rank.banner", 24, WHITE)])])
    banner["components"].append({"type": "Banner", "m_appID_Android": "com.gillmarsh.fishing"})
    ui = canvas([
        title_plate("front.rank.title"),
        panel("Board", (0, -118), (520, 700), [
            node("Summary", [rect((0.5, 1), (0, -44), (380, 44), (0.5, 1)),
                             text(None, 28, NAVY)]),
            # Every level won: a trophy on each side of the summary.
            node("Finished", [rect((0.5, 1), (0, -44), (470, 44), (0.5, 1))], [
                icon("Left", "icon_trophy", (2, 0), (40, 40), (0, 0.5), pivot=(0, 0.5)),
                icon("Right", "icon_trophy", (-2, 0), (40, 40), (1, 0.5), pivot=(1, 0.5)),
            ], active=False),
            *[board_row(level) for level in range(1, LEVELS + 1)],
        ], raycast=False),
        banner,
        back_button(back),
    ])
    board = node("Board", [
        {"type": "MenuRankingScript",
         "bestTexts": [f"Canvas/Board/Row{k}/Best" for k in range(1, LEVELS + 1)],
         "wonMarks": [f"Canvas/Board/Row{k}/Won" for k in range(1, LEVELS + 1)],
         "textSummary": "Canvas/Board/Summary", "finishedMark": "Canvas/Board/Finished"},
        {"type": "MyAds", "myads": ["Canvas/Banner"]}])
    fish = [("fish_7", -6.7, 6.0, False), ("fish_4", 6.6, -3.0, True)]
    return {"objects": boot() + underwater_world(fish) + [back_key_object(back), ui, board]}


def main():
    if USED_KEYS:
        sys.exit("make_front_scenes: keys were read before the scenes were built")
    scenes = {"AskAge": ask_age(), "CBeginScene": main_menu(), "MapLevel": map_level(),
              "SceneItem": scene_item(), "MainMenu": ranking()}
    for name, doc in scenes.items():
        (DATA / "scenes" / f"{name}.json").write_text(dumps(doc) + "\n")
    # Set by the front end's code, and the play scene's way into the items scene.
    code_keys = {"front.menu.coinAfterShare", "front.hooks.play", "front.hooks.unlock",
                 "front.hooks.loading", "front.rank.summary", "front.rank.best",
                 "front.rank.notPlayed", "front.pause.items"}
    unused = FRONT_KEYS - USED_KEYS - code_keys
    if unused:
        sys.exit(f"make_front_scenes: front.json has keys nothing uses: {sorted(unused)}")


if __name__ == "__main__":
    main()
