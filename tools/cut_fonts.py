#!/usr/bin/python3
"""Cuts the game's fonts down to the glyphs its texts use, for a build that carries its own fonts
(the web page has no font chain of its own).

    /usr/bin/python3 tools/cut_fonts.py OUT_DIR [--data DATA_DIR]

Finds each face of the game's chain with fontconfig, as the game does, and writes into OUT_DIR
one font file per face and fonts.json, which lists them in chain order and says which files
each language draws with (see tools/README.md). A face keeps the characters of every text shown
in a language it draws for (data/lang and the texts the scenes show) that it has, plus the
printable ASCII characters that numbers and prices are written with, as the game would draw
them with it, and every glyph its shaping rules can reach from them. Needs Debian's python3-fonttools and fontconfig.
"""

import argparse
import json
import subprocess
import sys
import unicodedata
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = Path(__file__).resolve().parent.parent

# The game's chain, in order, as DefaultFontChain() in src/engine/text/font_discovery.cpp has
# it: (family, bold, languages it alone draws for; empty for every language).
CHAIN = [
    ("Noto Sans", True, []),
    ("Noto Sans Thai", True, []),
    ("Noto Sans Devanagari", True, []),
    ("Noto Sans CJK JP", True, ["ja"]),
    ("WenQuanYi Micro Hei", True, []),
]

# What the code writes besides the texts: numbers, prices, times, counters, signs.
ASCII = {chr(c) for c in range(0x20, 0x7F)} | {"\u2212", "\u00d7"}


def fail(message):
    sys.exit(f"cut_fonts: {message}")


def find(family, bold):
    """The file, face index and synthetic emboldening fontconfig gives for a family."""
    pattern = f"{family}:weight={'bold' if bold else 'regular'}:slant=roman"
    try:
        out = subprocess.run(["fc-match", "-f", "%{family}|%{file}|%{index}|%{embolden}", pattern],
                             check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        fail(f"fc-match cannot look for {family}: {e}")
    families, file, index, embolden = out.split("|")
    if family.lower() not in (f.lower() for f in families.split(",")):
        fail(f"font family \"{family}\" is not installed (fontconfig offers {families})")
    return Path(file), int(index or 0), embolden == "True"


def texts_by_language(data):
    """Every text a player can read, by culture code: each language's own texts and the texts
    the scenes, templates and resources show as they are (shared by every language)."""
    shown = set()

    def collect(node):
        if isinstance(node, dict):
            if node.get("type") == "Text" and isinstance(node.get("text"), str):
                shown.add(node["text"])
            for value in node.values():
                collect(value)
        elif isinstance(node, list):
            for value in node:
                collect(value)

    for folder in ("scenes", "templates", "resources"):
        for path in sorted((data / folder).rglob("*.json")):
            try:
                collect(json.loads(path.read_text(encoding="utf-8")))
            except (OSError, ValueError) as e:
                fail(f"{path}: {e}")
    languages = {}
    for folder in sorted(p for p in (data / "lang").iterdir() if p.is_dir()):
        texts = set(shown)
        for path in sorted(folder.glob("*.json")):
            try:
                entries = json.loads(path.read_text(encoding="utf-8"))
            except (OSError, ValueError) as e:
                fail(f"{path}: {e}")
            if not isinstance(entries, dict):
                fail(f"{path}: not an object of key to text")
            texts.update(v for v in entries.values() if isinstance(v, str))
        languages[folder.name] = texts
    if not languages:
        fail(f"no language folders in {data / 'lang'}")
    return languages


def decomposed(c):
    """The code points a character decomposes into, canonically or otherwise, all the way."""
    parts = set()
    for part in unicodedata.decomposition(c).split():
        if not part.startswith("<"):
            parts.add(int(part, 16))
            parts |= decomposed(chr(int(part, 16)))
    return parts


def draws_for(languages, code):
    return not languages or code in languages or code.split("-")[0] in languages


def open_face(file, index):
    if file.suffix.lower() in (".ttc", ".otc"):
        font = TTCollection(str(file), lazy=True).fonts[index]
    else:
        font = TTFont(str(file), lazy=True)
    # The same fonts cut the same files, byte for byte, so that a cached page stays valid.
    font.recalcTimestamp = False
    return font


def file_name(font, family, bold, synthetic):
    """"Noto Sans" bold -> NotoSans-Bold.ttf; CFF outlines keep .otf."""
    ext = ".otf" if "CFF " in font or "CFF2" in font else ".ttf"
    return family.replace(" ", "") + ("-Bold" if bold and not synthetic else "") + ext


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=Path, help="folder for the cut fonts and fonts.json")
    parser.add_argument("--data", type=Path, default=ROOT / "data", help="the game's data folder")
    args = parser.parse_args()

    languages = texts_by_language(args.data)
    faces = []
    for family, bold, only in CHAIN:
        file, index, synthetic = find(family, bold)
        font = open_face(file, index)
        cmap = set(font.getBestCmap() or {})
        faces.append({"family": family, "bold": bold, "only": only, "file": file, "index": index,
                      "synthetic": synthetic, "font": font, "cmap": cmap, "keep": set()})

    # As the game picks a face for each character of a language: a letter goes to the first face
    # in use for the language that has it; what scripts share (digits, punctuation, spaces,
    # marks) stays in the face of the letters around it, so every face in use keeps those it
    # has. A language needs the faces that are first for something it shows.
    needed = {}
    for code, texts in sorted(languages.items()):
        chars = set("".join(texts)) | ASCII
        in_use = [f for f in faces if draws_for(f["only"], code)]
        firsts = set()
        for c in chars:
            first = next((f for f in in_use if ord(c) in f["cmap"]), None)
            if first is None:
                if not c.isspace() and ord(c) >= 0x20:
                    fail(f"no font of the chain has a glyph for U+{ord(c):04X} ({code})")
                continue
            firsts.add(first["family"])
            first["keep"].add(ord(c))
            if not unicodedata.category(c).startswith("L"):
                for face in in_use:
                    if ord(c) in face["cmap"]:
                        face["keep"].add(ord(c))
        needed[code] = [f for f in in_use if f["family"] in firsts]
    # The shaper may draw a character as its parts (Thai's SARA AM as NIKHAHIT and SARA AA),
    # looked up by code point: a face keeps the parts it has of what it keeps.
    for face in faces:
        for c in list(face["keep"]):
            face["keep"] |= decomposed(chr(c)) & face["cmap"]

    args.out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]  # Thai and Devanagari shaping, kana and punctuation forms
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    manifest = {"fonts": [], "languages": {}}
    for face in faces:
        name = file_name(face["font"], face["family"], face["bold"], face["synthetic"])
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(face["keep"]))
        subsetter.subset(face["font"])
        face["font"].save(str(args.out / name))
        face["name"] = name
        entry = {"family": face["family"], "file": name, "syntheticBold": face["synthetic"],
                 "languages": face["only"], "characters": len(face["keep"])}
        manifest["fonts"].append(entry)
    for code, used in needed.items():
        manifest["languages"][code] = [f["name"] for f in used]
    (args.out / "fonts.json").write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n",
                                         encoding="utf-8")
    for entry in manifest["fonts"]:
        size = (args.out / entry["file"]).stat().st_size
        print(f"{entry['file']}: {entry['characters']} characters, {size // 1024} KiB")


if __name__ == "__main__":
    main()
