#!/usr/bin/env python3
"""Writes the tail frames of every fish picture: data/art/fish_NAME_wag1.svg and _wag2.svg.

A fish picture marks its tail fin as <g id="tail">...</g> holding one path with absolute
coordinates. Each frame narrows that group towards the point where the tail meets the body (the
path's rightmost point: every fish faces right), as a fin swinging out of the picture's plane
looks, and turns it about that point, up in one frame and down in the other, as far as the
picture's box allows up to MAX_DEGREES. Run again after changing a fish.
"""
import math
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
ART = ROOT / "data" / "art"
MAX_DEGREES = 14
MIN_DEGREES = 5
NARROW = 0.82
TAIL = re.compile(r'<g id="tail">(.*?)</g>', re.S)
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def size_of(svg):
    w = float(re.search(r'width="([\d.]+)"', svg).group(1))
    h = float(re.search(r'height="([\d.]+)"', svg).group(1))
    return w, h


def tail_points(group, name):
    d = re.search(r'd="([^"]+)"', group).group(1)
    if re.search(r"[a-y]", d):
        sys.exit(f"{name}: the tail path must use absolute commands only")
    values = [float(v) for v in NUMBER.findall(d)]
    return list(zip(values[0::2], values[1::2]))


def turned(points, joint, degrees):
    a = math.radians(degrees)
    jx, jy = joint
    out = []
    for x, y in points:
        x = jx + (x - jx) * NARROW
        out.append((jx + (x - jx) * math.cos(a) - (y - jy) * math.sin(a),
                    jy + (x - jx) * math.sin(a) + (y - jy) * math.cos(a)))
    return out


def fits(points, w, h, margin):
    return all(margin <= x <= w - margin and margin <= y <= h - margin for x, y in points)


def frames(path):
    svg = path.read_text()
    match = TAIL.search(svg)
    if not match:
        return []
    w, h = size_of(svg)
    points = tail_points(match.group(1), path.name)
    joint = max(points, key=lambda p: p[0])
    margin = 1.5  # half an outline
    degrees = MAX_DEGREES
    while degrees > MIN_DEGREES and not (fits(turned(points, joint, degrees), w, h, margin) and
                                         fits(turned(points, joint, -degrees), w, h, margin)):
        degrees -= 1
    out = []
    for n, sign in ((1, 1), (2, -1)):
        jx, jy = joint
        turn = (f"translate({jx:g} {jy:g}) rotate({sign * degrees}) scale({NARROW} 1) "
                f"translate({-jx:g} {-jy:g})")
        group = f'<g id="tail" transform="{turn}">{match.group(1)}</g>'
        frame = path.with_name(f"{path.stem}_wag{n}.svg")
        frame.write_text(svg[:match.start()] + group + svg[match.end():])
        out.append(frame)
    return out


def main():
    for path in sorted(ART.glob("fish_*.svg")):
        if "_wag" in path.stem:
            continue
        for frame in frames(path):
            print(frame.relative_to(ROOT))


if __name__ == "__main__":
    main()
