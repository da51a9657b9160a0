#!/usr/bin/python3
"""The web page's figures, side by side in one run, in headless Chromium on 127.0.0.1:

- what a first visit transfers, compressed as a server would (gzip -9);
- the first drawn frame of the age gate, first visit and repeat visit (the service worker's
  copy), against the web floor: a page that only opens an SDL2 window and clears one frame,
  built with the same tools and served from the same server;
- two minutes of the page playing by itself (?autoplay&frame-log) at 540x960: the frame's work
  (logic, physics, drawing) against the desktop's software frame over the same play, frames
  over 33 ms outside scene loads, gaps between the browser's animation frames, and the
  WebAssembly memory at its peak.

    bench/web/page_bench.py build-web/site build/gillmarsh [--minutes M] [--runs N]
"""
import argparse
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time


ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from headless_chromium import chromium, serve, stop  # noqa: E402


def browser(profile, width=540, height=960, ratio=1.0):
    return chromium(profile, {"width": width, "height": height, "pixelRatio": ratio, "touch": True})


def build_floor(out):
    prefix = subprocess.run([str(ROOT / "scripts/web-libs")], check=True, capture_output=True,
                            text=True).stdout.strip().splitlines()[-1]
    env = dict(os.environ, EM_CACHE=str(pathlib.Path(prefix).parent / "emcache"),
               NODE_PATH="/usr/share/nodejs")
    out.mkdir(parents=True, exist_ok=True)
    subprocess.run(["emcc", "-O2", "-sUSE_SDL=0", "-I" + prefix + "/include/SDL2",
                    str(ROOT / "bench/web/floor.c"), prefix + "/lib/libSDL2.a",
                    "-sENVIRONMENT=web", "-o", str(out / "floor.js")], check=True, env=env)
    (out / "index.html").write_text((ROOT / "bench/web/index.html").read_text())


def first_frame(d, url):
    d.get(url)
    deadline = time.time() + 120
    while time.time() < deadline:
        ms = d.execute_script("return window.gillmarshFirstFrameMs || null;")
        if ms is not None:
            return ms
        time.sleep(0.02)
    raise RuntimeError("no first frame at " + url)


def first_frames(url, runs, service_worker):
    cold, warm = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as profile:
            d = browser(profile)
            try:
                cold.append(first_frame(d, url))
                if service_worker:
                    d.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "navigator.serviceWorker.ready.then(() => done());")
                    time.sleep(1)
                warm.append(first_frame(d, url))
            finally:
                d.quit()
    return statistics.median(cold), statistics.median(warm)


def frame_stats(lines):
    """Median, p99 and max of a frame's work in ms (every timed column of the log), and the
    frames over 33 ms outside scene loads, from frame-log lines."""
    names = lines[0].split()
    timed = [i for i, n in enumerate(names) if n.endswith("_us")]
    load = names.index("scene_load")
    work, over = [], 0
    for line in lines[1:]:
        fields = line.split()
        if len(fields) != len(names) or fields[load] == "1":
            continue
        ms = sum(float(fields[i]) for i in timed) / 1000
        work.append(ms)
        over += ms > 33
    assert work, "no frames in the frame log"
    work.sort()
    return {"frames": len(work), "median": statistics.median(work),
            "p99": work[int(len(work) * 0.99)], "max": work[-1], "over33": over}


def page_play(url, minutes):
    with tempfile.TemporaryDirectory() as profile:
        d = browser(profile)
        try:
            d.get(url + "?autoplay&frame-log")
            deadline = time.time() + 120
            while not d.execute_script("return !!window.gillmarshDriver;"):
                assert time.time() < deadline, "the page did not start"
                time.sleep(0.2)
            d.execute_script(
                "window.benchGaps = {over33: 0, count: 0, max: 0, last: 0};"
                "const tick = (t) => { const g = window.benchGaps;"
                " if (g.last) { const gap = t - g.last; g.count++; g.max = Math.max(g.max, gap);"
                " if (gap > 33) g.over33++; } g.last = t; requestAnimationFrame(tick); };"
                "requestAnimationFrame(tick);")
            peak = 0
            end = time.time() + minutes * 60
            while time.time() < end:
                time.sleep(5)
                peak = max(peak, d.execute_script("return Module.HEAP8.length;"))
            d.execute_script("Module._gm_frame_log_flush();")
            text = d.execute_script("return Module.FS.readFile('/frame.log', {encoding: 'utf8'});")
            gaps = d.execute_script("return window.benchGaps;")
            level = d.execute_script(
                "return JSON.parse(window.gillmarshDriver(JSON.stringify({op: 'store',"
                " action: 'get_int', key: 'levelMax'}))).value;")
        finally:
            d.quit()
    return frame_stats(text.splitlines()), gaps, peak, level


def desktop_play(binary, minutes):
    with tempfile.TemporaryDirectory() as folder:
        log = pathlib.Path(folder) / "frames.log"
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([str(binary), "--headless", "--autoplay", "--minutes", str(minutes),
                        "--frame-log", str(log), "--save-dir", folder + "/save"],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        return frame_stats(log.read_text().splitlines())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("desktop")
    parser.add_argument("--minutes", type=float, default=2)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    site = pathlib.Path(args.site).resolve()

    files = [p for p in site.iterdir() if p.is_file()]
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    print("first visit: %.2f MB, %.2f MB with gzip -9 (%s)" % (raw / 1e6, packed / 1e6, ", ".join(
        "%s %.2f" % (p.name, len(gzip.compress(p.read_bytes(), 9)) / 1e6)
        for p in sorted(files, key=lambda p: -p.stat().st_size)[:3])), flush=True)

    with tempfile.TemporaryDirectory() as top:
        top = pathlib.Path(top)
        build_floor(top / "floor")
        (top / "game").symlink_to(site)
        server = serve(top)
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        floor_cold, floor_warm = first_frames(base + "floor/", args.runs, False)
        game_cold, game_warm = first_frames(base + "game/", args.runs, True)
        print("first drawn frame, median of %d: web floor %.0f / %.0f ms (first / repeat visit),"
              " game %.0f / %.0f ms: first visit %.2fx the floor's, repeat visit %.2fx the"
              " floor's first (%.2fx its repeat)" % (
                  args.runs, floor_cold, floor_warm, game_cold, game_warm,
                  game_cold / floor_cold, game_warm / floor_cold, game_warm / floor_warm),
              flush=True)
        page, gaps, peak, level = page_play(base + "game/", args.minutes)
        stop(server)
    desktop = desktop_play(args.desktop, args.minutes)
    print("play, %.0f minutes of autoplay at 540x960 (the page reached level %s): frame work"
          " median / p99 / max, page %.2f / %.1f / %.1f ms, desktop software %.2f / %.1f / %.1f ms"
          " (page %.2fx); frames over 33 ms outside scene loads: page %d of %d, desktop %d of %d;"
          " animation-frame gaps over 33 ms: %d of %d (longest %.0f ms)" % (
              args.minutes, level, page["median"], page["p99"], page["max"], desktop["median"],
              desktop["p99"], desktop["max"], page["median"] / desktop["median"],
              page["over33"], page["frames"], desktop["over33"], desktop["frames"],
              gaps["over33"], gaps["count"], gaps["max"]))
    print("WebAssembly memory at its peak: %.1f MB" % (peak / 1e6))


if __name__ == "__main__":
    sys.exit(main())
