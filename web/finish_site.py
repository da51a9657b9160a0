#!/usr/bin/python3
"""Finishes the page's folder after a build: the icon's PNG sizes and the service worker, which
names every file of the site and a version made from their contents, so that a new build gets a
cache of its own.

    web/finish_site.py SITE_DIR SOURCE_DIR
"""
import hashlib
import json
import pathlib
import subprocess
import sys

ICON_SIZES = (192, 512)


def main():
    site = pathlib.Path(sys.argv[1])
    source = pathlib.Path(sys.argv[2])
    for size in ICON_SIZES:
        out = site / f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out),
                        str(source / "data" / "icon.svg")], check=True)
    worker = site / "service-worker.js"
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p != worker)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    version = digest.hexdigest()[:16]
    # The page is asked for by its folder ("./"), not by index.html.
    cached = ["./" if name == "index.html" else name for name in files]
    template = (source / "web" / "service_worker.js").read_text()
    text = template.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    if not worker.exists() or worker.read_text() != text:
        worker.write_text(text)
    print(f"web: site version {version}, {len(files)} files")


if __name__ == "__main__":
    main()
