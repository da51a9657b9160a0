#!/usr/bin/env python3
"""Writes the deep fish that are kin of a shallower one: data/art/fish_13.svg to fish_23.svg.

Each is its base picture in other colours (every colour but the outline and white turned round
the colour wheel) and another build (wider or taller), so that every kind has a look of its
own, in the sea and as a shadow in the gallery. Run tools/make_fish_frames.py afterwards.
"""
import colorsys
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
ART = ROOT / "data" / "art"
KEEP = {"#1B3A5C", "#FFFFFF"}

# kind: (base picture, hue turn in degrees, width factor, height factor)
VARIANTS = {
    13: ("fish_8", 150, 1.0, 1.35),
    14: ("fish_5", 60, 1.3, 1.0),
    15: ("fish_9", 100, 0.85, 1.2),
    16: ("fish_4", 200, 1.0, 0.75),
    17: ("fish_10", 250, 1.0, 1.4),
    18: ("fish_6", 300, 0.85, 1.25),
    19: ("fish_7", 170, 1.35, 0.9),
    20: ("fish_3", 40, 1.0, 1.4),
    21: ("fish_big", 210, 1.4, 0.9),
    22: ("fish_9", 330, 1.35, 0.8),
    23: ("fish_10", 45, 1.35, 0.85),
}
COLOUR = re.compile(r"#[0-9A-Fa-f]{6}\b")


def turned(hex_colour, degrees):
    if hex_colour.upper() in KEEP:
        return hex_colour
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, lum, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + degrees / 360) % 1, lum, s)
    return "#{:02X}{:02X}{:02X}".format(*(round(v * 255) for v in (r, g, b)))


def variant(base, degrees, sx, sy):
    svg = (ART / f"{base}.svg").read_text()
    w = float(re.search(r'width="([\d.]+)"', svg).group(1))
    h = float(re.search(r'height="([\d.]+)"', svg).group(1))
    nw, nh = round(w * sx, 1), round(h * sy, 1)
    head_end = svg.index(">", svg.index("<svg")) + 1
    body = svg[head_end:svg.rindex("</svg>")]
    # Gradients stay outside the stretched group: their coordinates are in percent.
    defs = ""
    m = re.search(r"<defs>.*?</defs>", body, re.S)
    if m:
        defs, body = m.group(0), body[:m.start()] + body[m.end():]
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{nw:g}" height="{nh:g}" '
            f'viewBox="0 0 {nw:g} {nh:g}">')
    out = f'{head}\n{defs}\n<g transform="scale({sx:g} {sy:g})">{body}</g>\n</svg>\n'
    return COLOUR.sub(lambda c: turned(c.group(0), degrees), out)


def main():
    for kind, (base, degrees, sx, sy) in VARIANTS.items():
        path = ART / f"fish_{kind}.svg"
        path.write_text(variant(base, degrees, sx, sy))
        print(path.relative_to(ROOT))


if __name__ == "__main__":
    main()
