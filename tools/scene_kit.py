"""What both scene generators build with: the data folder, the pictures' sizes, the palette,
and the helpers for scene objects, UI rectangles, images and compact JSON."""

import json
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
DATA = ROOT / "data"

SPRITE_PX = {}
for svg in (DATA / "art").glob("*.svg"):
    head = svg.read_text()[:400]
    w = re.search(r'width="([\d.]+)"', head)
    h = re.search(r'height="([\d.]+)"', head)
    SPRITE_PX[svg.stem] = (float(w.group(1)), float(h.group(1)))

NAVY = [0.11, 0.23, 0.36, 1]
BROWN = [0.42, 0.25, 0.09, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.22, 1]
COIN_TEXT = [0.85, 0.52, 0.04, 1]
DIM = [0.02, 0.07, 0.15, 0.6]

# Pill buttons keep their round ends at any width: the ends (picture pixels) are drawn at the
# button's height, only the middle stretches. Wooden panels keep their corners and an even rim.
SLICED = {"button": [34, 0], "button_orange": [32, 0], "panel": [34, 34]}
# Framed pictures whose rim is drawn as the picture would be fitted into the rectangle keeping
# its shape, so that a tall card's sides are no thicker than its top.
FITTED_RIM = {"panel"}


def fit(sprite, box_w, box_h):
    """Canvas size of a sprite fitted into a box, keeping its shape."""
    w, h = SPRITE_PX[sprite]
    k = min(box_w / w, box_h / h)
    return [round(w * k, 1), round(h * k, 1)]


def fit_rim(components):
    rects = [c for c in components if c.get("type") == "RectTransform"]
    for c in components:
        if c.get("type") != "Image" or c.get("sprite") not in FITTED_RIM or not rects:
            continue
        r = rects[0]
        if r["anchorMin"] != r["anchorMax"]:
            continue  # stretched with its parent: the rim follows the height
        w, h = SPRITE_PX[c["sprite"]]
        c["sliceScale"] = round(min(r["sizeDelta"][0] / w, r["sizeDelta"][1] / h), 4)


# Words keep some air from the sides of the picture they sit on and from a frame's rim (picture
# pixels at the sides of "panel", 420 x 300), and out of the outer half of a pill's round ends,
# where the pill narrows to nothing.
TEXT_AIR = 6
PANEL_SIDE_RIM = 18


def half_room(components):
    """The width of the picture and half the width that a text centred on it may take, or None
    when there is no picture or its size follows its parent's."""
    rects = [c for c in components if c.get("type") == "RectTransform"]
    images = [c for c in components if c.get("type") == "Image" and c.get("sprite")]
    if not rects or not images or rects[0]["anchorMin"] != rects[0]["anchorMax"]:
        return None
    w, h = rects[0]["sizeDelta"]
    sprite = images[0]["sprite"]
    if sprite in FITTED_RIM:
        side = PANEL_SIDE_RIM * images[0]["sliceScale"] + TEXT_AIR
    elif sprite in SLICED:
        side = max(TEXT_AIR, SLICED[sprite][0] * h / SPRITE_PX[sprite][1] / 2)
    else:
        side = TEXT_AIR
    return w, w / 2 - side


def keep_texts_in_room(components, children):
    """Narrows the boxes of the texts on a picture to the room it leaves them; a text then
    shrinks to fit rather than running over the picture's edge."""
    room = half_room(components)
    if room is None:
        return
    width, half = room
    for child in children:
        comps = child["components"]
        rects = [c for c in comps if c.get("type") == "RectTransform"]
        if not rects or not any(c.get("type") == "Text" for c in comps):
            continue
        r = rects[0]
        allowed = round(2 * (half - abs(r["anchoredPosition"][0])), 1)
        if r["anchorMin"][0] == r["anchorMax"][0] == 0.5 and r["pivot"][0] == 0.5:
            r["sizeDelta"][0] = min(r["sizeDelta"][0], allowed)
        elif r["anchorMin"][0] == 0 and r["anchorMax"][0] == 1:
            r["sizeDelta"][0] = min(r["sizeDelta"][0], round(allowed - width, 1))


def node(name, components=(), children=(), active=True, rotation=None, scale=None):
    n = {"name": name, "components": list(components)}
    fit_rim(n["components"])
    keep_texts_in_room(n["components"], children)
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    if rotation:
        n["rotation"] = rotation
    if scale:
        n["scale"] = scale
    return n


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "pivot": list(pivot or (0.5, 0.5)),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_rect():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def image(sprite=None, color=None, raycast=None, fill=None):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
        if sprite in SLICED:
            c["slice"] = SLICED[sprite]
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    if fill is not None:
        c["fillAmount"] = fill
    return c


def dumps(value, indent=0, lead=0, width=100):
    """JSON with short arrays and objects kept on one line; `lead` is what precedes it."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
    else:
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2, len(k) + 4)}"
                 for k, v in value.items()]
    open_, close = ("[", "]") if isinstance(value, list) else ("{", "}")
    return open_ + "\n" + ",\n".join(items) + "\n" + " " * indent + close
