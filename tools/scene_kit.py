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


def node(name, components=(), children=(), active=True, rotation=None, scale=None):
    n = {"name": name, "components": list(components)}
    fit_rim(n["components"])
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
