"""The settings and questions both scene generators put over their screens: the music and sound
effects volumes, "Start over" and its question, and the quit question. Each popup is a panel
(inactive in the scene) with its own back key, opened and closed by a Popup component on an
object of its own; its texts are keys of data/lang/en/ (checked here)."""
import json
import sys

from scene_kit import BROWN, DATA, DIM, NAVY, WHITE, full_rect, image, node, rect

TEXTS = {}
for _texts in sorted((DATA / "lang" / "en").glob("*.json")):
    TEXTS |= json.loads(_texts.read_text())

VOLUME_BARS = 10
BAR_LIT = [1, 0.84, 0.22, 1]
BAR_UNLIT = [0.11, 0.23, 0.36, 0.35]
# Every text may shrink this far to stay inside its box in a long language.
SHRINK = 0.6


def text(key, size, color=WHITE, wrap=False):
    if key not in TEXTS:
        sys.exit(f"settings_kit: key \"{key}\" is in no file of data/lang/en/")
    return {"type": "Text", "key": key, "fontSize": size, "minFontSize": round(size * SHRINK),
            "color": color, "alignment": "MiddleCenter", "wrap": wrap}


def bind(obj, component, method):
    return {"object": obj, "component": component, "method": method}


def pill(name, sprite, pos, size, key, font, on_click, default=False, anchor=(0.5, 1)):
    comps = [rect(anchor, pos, size, anchor), image(sprite), {"type": "Button", "onClick": on_click}]
    if default:
        comps.append({"type": "DefaultButton"})
    return node(name, comps, [node("Label", [rect((0, 0), (0, 3), (0, 0), (0.5, 0.5), (1, 1)),
                                             text(key, font)])])


def round_icon(name, icon, pos, on_click, side=64):
    return node(name, [rect((0.5, 0.5), pos, (side, side)), image("button_small"),
                       {"type": "Button", "onClick": on_click}],
                [node("Icon", [rect((0.5, 0.5), (0, 2), (side * 0.55, side * 0.55)),
                               image(icon, None, False)])])


def volume_row(name, key, music, path, y):
    """A volume: its name, then quieter, ten bars and louder. `path` is the row's own path
    in the scene (its VolumeSetting lights the bars)."""
    setting = bind(path, "VolumeSetting", "Quieter"), bind(path, "VolumeSetting", "Louder")
    bars = []
    for i in range(VOLUME_BARS):
        # Bars rise from left to right, as a volume does.
        h = 16 + 2.4 * i
        bars.append(node(f"Bar{i + 1}", [rect((0.5, 0.5), (-99 + 22 * i, -22 + h / 2), (16, h)),
                                         image(None, BAR_UNLIT, False)]))
    return node(name, [rect((0.5, 1), (0, y), (400, 104), (0.5, 1)),
                       {"type": "VolumeSetting", "music": music,
                        "bars": [f"{path}/Bar{i + 1}" for i in range(VOLUME_BARS)],
                        "litColor": BAR_LIT, "unlitColor": BAR_UNLIT}], [
        node("Name", [rect((0.5, 1), (0, 0), (380, 36), (0.5, 1)), text(key, 26, NAVY)]),
        round_icon("btQuieter", "icon_minus", (-160, -22), [setting[0]]),
        *bars,
        round_icon("btLouder", "icon_plus", (160, -22), [setting[1]]),
    ])


def modal(name, size, children, on_back):
    """A panel over a dimmed screen; the back key does what `on_back` binds."""
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), size), image("panel")], children)
    return node(name, [{"type": "BackButton", "onBack": on_back}],
                [node("Dim", [full_rect(), image(None, DIM, True)]), panel], active=False)


def popup_object(name, panel_path):
    return node(name, [{"type": "Popup", "panel": panel_path}])


def question(name, title, body, yes, yes_binding, no, no_binding):
    """A yes-or-no question; "no", the safe answer, is what Enter and the back key give."""
    children = [node("Title", [rect((0.5, 1), (0, -40), (400, 50), (0.5, 1)), text(title, 36, NAVY)])]
    height = 236
    if body:
        children.append(node("Text", [rect((0.5, 1), (0, -96), (390, 112), (0.5, 1)),
                                      text(body, 23, BROWN, wrap=True)]))
        height = 350
    children += [
        pill("btYes", "button_orange", (-104, 36), (196, 80), yes, 26, yes_binding,
             anchor=(0.5, 0)),
        pill("btNo", "button", (104, 36), (196, 80), no, 26, no_binding, default=True,
             anchor=(0.5, 0)),
    ]
    return modal(name, (460, height), children, no_binding)


def start_over_question(popup, start_over):
    """The question that "Start over" asks; `popup` opens and closes it, `start_over` holds the
    StartOver component."""
    return question("popupStartOver", "settings.startOverTitle", "settings.startOverText",
                    "settings.startOver", [bind(start_over, "StartOver", "Confirm")],
                    "settings.cancel", [bind(popup, "Popup", "Close")])


def quit_question(popup, quit_object, on_stay=()):
    return question("popupQuit", "quit.title", None, "ButtonQuit",
                    [bind(quit_object, "QuitPrompt", "Quit")], "quit.stay",
                    [bind(popup, "Popup", "Close"), *on_stay])


def settings_panel(start_over_popup, on_close, canvas="Canvas"):
    """The volumes and "Start over" (which asks first), closed by its button or the back key."""
    rows = f"{canvas}/popupSettings/Panel"
    return modal("popupSettings", (470, 552), [
        node("Title", [rect((0.5, 1), (0, -36), (400, 52), (0.5, 1)), text("settings.title", 38, NAVY)]),
        volume_row("Music", "settings.music", True, f"{rows}/Music", -96),
        volume_row("Effects", "settings.effects", False, f"{rows}/Effects", -206),
        pill("btStartOver", "button_orange", (0, -334), (300, 80), "settings.startOver", 26,
             [bind(start_over_popup, "Popup", "Open")]),
        pill("btClose", "button", (0, -436), (250, 84), "ButtonClose", 30, on_close,
             default=True),
    ], on_close)
