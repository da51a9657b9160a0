#!/usr/bin/python3
"""The web page in headless Chromium, in phone emulation with touch events: a level played by
touch keeps its coins through a reload; a purchase cut short by a closed tab keeps both of its
keys or neither, and the tab left takes the save over; a hidden tab stops the level clock; the
service worker plays the page with the server gone; a Japanese browser gets Japanese in the
Japanese face; the connectivity probe tells online from offline; the frames of a script of
driver requests match the desktop build's. No test may leave an error in the console.

    tests/web/page_test.py build-web/site build/gillmarsh
"""
import base64
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageFilter
from headless_chromium import QuietHandler, chromium, serve, stop

SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/site").resolve()
DESKTOP = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "build/gillmarsh").resolve()
START_SECONDS = 90
SCREEN = (540, 960)  # the game's logical screen
PHONE = {"width": 360, "height": 740, "pixelRatio": 2.0, "touch": True}
# A seed whose first cast at level 1, steered at the fish, brings some up.
SEED = 2


class NoCacheHandler(QuietHandler):
    """A site of another origin, as a probe address is: no CORS headers."""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(b"<html>online</html>")


def browser(profile, metrics=PHONE, language=None):
    return chromium(profile, metrics, language)


class Page:
    """One tab of the game: its driver, and touches the way a finger gives them."""

    def __init__(self, d):
        self.d = d

    def open(self, url):
        self.d.get(url)
        self.wait()

    def wait(self):
        deadline = time.time() + START_SECONDS
        while time.time() < deadline:
            state = self.d.execute_script(
                "const s = document.getElementById('status');"
                "return window.gillmarshDriver ? 'ready' :"
                " s && s.textContent.startsWith('The game') ? s.textContent : '';")
            if state == "ready":
                return
            if state:
                raise AssertionError(state)
            time.sleep(0.2)
        raise AssertionError("the game did not start within %d s" % START_SECONDS)

    def raw(self, request):
        return json.loads(self.d.execute_script(
            "return Promise.resolve(window.gillmarshDriver(arguments[0]));", json.dumps(request)))

    def ask(self, **request):
        reply = self.raw(request)
        if not reply.get("ok"):
            raise AssertionError("%s answered %s" % (request, reply))
        return reply

    def coins(self):
        return self.ask(op="store", action="get_int", key="coin")["value"]

    def saved(self):
        return self.d.execute_async_script(
            "window.gillmarshSaved().then(arguments[arguments.length - 1]);")

    def css_point(self, screen_point):
        """The page's CSS pixel for a point of the game's screen (origin bottom left)."""
        w, h = self.d.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.width, r.height];")
        scale = min(w / SCREEN[0], h / SCREEN[1])
        x0, y0 = (w - SCREEN[0] * scale) / 2, (h - SCREEN[1] * scale) / 2
        return x0 + screen_point[0] * scale, y0 + (SCREEN[1] - screen_point[1]) * scale

    def finger(self, kind, screen_point=None):
        points = []
        if screen_point is not None:
            x, y = self.css_point(screen_point)
            points = [{"x": x, "y": y, "id": 1}]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, path):
        center = self.ask(op="rect", object=path)["center"]
        self.finger("touchStart", center)
        self.ask(op="frames", n=2)
        self.finger("touchEnd")
        self.ask(op="frames", n=2)

    def errors(self):
        return [e["message"] for e in self.d.get_log("browser") if e["level"] == "SEVERE"]


class Desktop:
    """The desktop build's driver, headless, for the same requests."""

    def __init__(self, save_dir, language="en_US.UTF-8"):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   LANGUAGE="", LC_ALL="", LC_MESSAGES="", LANG=language)
        self.p = subprocess.Popen([str(DESKTOP), "--headless", "--driver", "--save-dir",
                                   str(save_dir)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, env=env)

    def raw(self, request):
        self.p.stdin.write(json.dumps(request) + "\n")
        self.p.stdin.flush()
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise AssertionError("the desktop driver stopped")
            if line.startswith("{"):
                return json.loads(line)

    def ask(self, **request):
        reply = self.raw(request)
        if not reply.get("ok"):
            raise AssertionError("%s answered %s" % (request, reply))
        return reply

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


def play_first_cast(game, touch, look=lambda name: None):
    """The age gate, the menu, level 1's start and a cast, steered at the fish above the hook
    while it rises; ends on the panel that collects the cast. `look` is shown each stage's
    name once its frame is there."""
    for button in ["Canvas/Panel/btOlder", "Canvas/BtPlay",
                   "Canvas/BgStartLevel/Panel/btStart", "Canvas/BgWin/btPlay"]:
        touch.tap(button)
        game.ask(op="frames", n=40)
        look("after " + button.rsplit("/", 1)[-1])
    down = False
    for step in range(400):
        if step == 60:
            look("cast")
        game.ask(op="frames", n=3)
        if game.raw({"op": "rect", "object": "Canvas/BgPreWin/Panel/btCollectPreWin"})["ok"]:
            break
        rising = game.ask(op="get", component="DayCauScript", field="typeAction")["value"]
        if rising != "KeoCau":
            continue
        camera = game.ask(op="get", component="Transform", object="Main Camera",
                          field="position")["value"]
        fish = [game.ask(op="get", component="Transform", object=path, field="position")["value"]
                for path in game.ask(op="find", tag="fish")["paths"]]
        above = [f for f in fish if f[1] > camera[1] - 0.5]
        target = min(above, key=lambda f: f[1])[0] if above else 0
        x = max(5, min(SCREEN[0] - 5, SCREEN[0] / 2 + (target - camera[0]) * 30))
        touch.move(x, SCREEN[1] * 0.3, down)
        down = True
    else:
        raise AssertionError("the cast did not end")
    touch.lift()
    look("cast brought up")


class PageFinger:
    def __init__(self, page):
        self.page = page

    def tap(self, path):
        self.page.tap(path)

    def move(self, x, y, down):
        self.page.finger("touchMove" if down else "touchStart", (x, y))

    def lift(self):
        self.page.finger("touchEnd")


def keep_frames(page):
    """Saves the page's frames by name in GM_WEB_SHOTS, when set, to look at."""
    folder = os.environ.get("GM_WEB_SHOTS")
    if not folder:
        return lambda name: None

    def look(name):
        png = base64.b64decode(page.ask(op="screenshot", path="/tmp/look.png")["png"])
        (pathlib.Path(folder) / ("touch-" + name.replace(" ", "-") + ".png")).write_bytes(png)
    return look


def test_a_level_played_by_touch_keeps_its_coins(d, url):
    page = Page(d)
    page.open(url)
    page.ask(op="seed", value=SEED)
    look = keep_frames(page)
    play_first_cast(page, PageFinger(page), look)
    page.tap("Canvas/BgPreWin/Panel/btCollectPreWin")
    page.ask(op="frames", n=60)
    look("collected")
    coins = page.coins()
    level = page.ask(op="store", action="get_int", key="levelNow")["value"]
    assert coins > 0, "the cast brought up nothing"
    assert level >= 1, level
    assert page.saved() is True
    d.refresh()
    page.wait()
    assert page.coins() == coins
    assert page.ask(op="store", action="get_int", key="levelNow")["value"] == level
    assert page.errors() == []


def test_a_purchase_cut_short_keeps_both_keys_or_neither(d, url):
    first = Page(d)
    first.open(url)
    first.ask(op="store", action="set_int", key="coin", value=5000)
    first.ask(op="load", scene="test")
    first.ask(op="frames", n=5)
    tab_one = d.current_window_handle
    # A second tab of the game, which may not save while the first is open.
    d.switch_to.new_window("tab")
    second = Page(d)
    second.open(url)
    assert d.execute_script("return Module.gillmarshSave.state();") == 1
    second.ask(op="frames", n=2)
    line = second.ask(object="SaveNotice/Band/Line", op="get", component="Text",
                      field="text")["value"]
    assert "another tab" in line, line
    # The purchase, and the tab closed at once, before its save can be told done.
    d.switch_to.window(tab_one)
    d.execute_script("window.gillmarshDriver(arguments[0]);", json.dumps(
        {"op": "call", "component": "CGameManager", "method": "OpenNextHockSize"}))
    d.close()
    d.switch_to.window(d.window_handles[0])
    # The tab left starts again on the save, now as its writer.
    deadline = time.time() + 30
    state = -1
    while state != 0:
        assert time.time() < deadline, "the second tab did not take the save over"
        time.sleep(0.2)
        try:
            state = d.execute_script(
                "return window.gillmarshDriver ? Module.gillmarshSave.state() : -1;")
        except Exception:  # the page is loading again
            state = -1
    second.wait()
    coins = second.coins()
    hook = second.ask(op="store", action="get_int", key="keyIndexHockSize")["value"]
    assert (coins, hook) in [(5000, 0)] or (coins < 5000 and hook == 1), (coins, hook)
    second.ask(op="store", action="set_int", key="coin", value=7)
    assert second.saved() is True
    assert second.errors() == []


def test_a_hidden_tab_stops_the_level_clock(d, url):
    page = Page(d)
    page.open(url)
    page.ask(op="load", scene="test")
    # The start panel holds the level until its button is pressed.
    deadline = time.time() + 30
    while page.ask(op="state")["timeScale"] != 0:
        assert time.time() < deadline, "the start panel did not hold the level"
        time.sleep(0.05)
    page.ask(op="click", object="Canvas/BgStartLevel/Panel/btStart")

    def clock():  # the game's time, which the level's clock counts
        return page.ask(op="state")["time"]

    def hide(hidden):
        d.execute_script(
            "Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});"
            "document.dispatchEvent(new Event('visibilitychange'));", hidden)

    moving = clock()
    time.sleep(2.0)
    now = clock()
    assert now - moving > 0.3, ("the clock runs while the tab is shown", moving, now)
    hide(True)
    time.sleep(0.3)
    hidden_at = clock()
    time.sleep(2.0)
    assert clock() == hidden_at, "the clock moved while hidden"
    hide(False)
    time.sleep(0.5)
    assert 0 < clock() - hidden_at < 1.5, "the hidden time was counted on return"
    assert page.errors() == []


def test_the_service_worker_plays_the_page_offline(d, url):
    server = serve(SITE)
    own = "http://127.0.0.1:%d/" % server.server_address[1]
    page = Page(d)
    page.open(own)
    d.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ? done() :"
        " navigator.serviceWorker.addEventListener('controllerchange', () => done()));")
    stop(server)
    d.refresh()
    page.wait()
    page.ask(op="frames", n=30)
    assert page.ask(op="state")["scene"] == "AskAge"
    manifest = d.execute_script(
        "return fetch('manifest.webmanifest').then((r) => r.json());")
    assert {i["sizes"] for i in manifest["icons"]} >= {"192x192", "512x512"}, manifest
    assert page.errors() == []


def test_the_probe_tells_online_from_offline(d, url):
    page = Page(d)
    page.open(url)
    other = serve(handler=NoCacheHandler)
    online = "http://127.0.0.1:%d/" % other.server_address[1]

    def probe(address):
        page.ask(op="load", scene="CBeginScene")
        page.ask(op="call", component="CMenuBeginScript", method="IsConnected", args=[address])
        for _ in range(100):
            page.ask(op="frames", n=1)
            if page.ask(op="get", component="CMenuBeginScript", field="probeDone")["value"]:
                return page.ask(op="get", component="CMenuBeginScript", field="connected")["value"]
            time.sleep(0.05)
        raise AssertionError("the probe did not end")

    assert probe(online) is True, "a site without CORS headers still answers"
    stop(other)
    assert probe(online) is False, "no server, no connection"
    # The browser logs the refused read and the refused connection; nothing else may be there.
    assert [e for e in page.errors() if "127.0.0.1:%d" % other.server_address[1] not in e] == []


def test_a_browser_that_keeps_no_storage_says_so_once(d, url):
    d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "indexedDB.open = () => { throw new DOMException('refused', 'SecurityError'); };"})
    page = Page(d)
    page.open(url)
    page.ask(op="frames", n=2)
    line = page.ask(object="SaveNotice/Band/Line", op="get", component="Text",
                    field="text")["value"]
    assert line.startswith("This browser cannot keep your progress"), line
    page.ask(op="store", action="set_int", key="coin", value=3)
    assert page.saved() is False
    assert page.ask(op="find", name="SaveNotice")["count"] == 1


def picture(png_bytes):
    return Image.open(io.BytesIO(png_bytes)).convert("RGB")


def difference(a, b):
    """The share of pixels of `a` that differ by more than 24 of 255 in a channel from every
    pixel of `b` within one pixel of them (a picture the cache made a pixel larger or smaller
    moves an edge by a pixel), and the mean difference per channel."""
    assert a.size == b.size, (a.size, b.size)
    over = ImageChops.subtract(a, b.filter(ImageFilter.MaxFilter(3)))
    under = ImageChops.subtract(b.filter(ImageFilter.MinFilter(3)), a)
    far_map = ImageChops.lighter(over, under).point(lambda v: 255 if v > 24 else 0)
    far = sum(1 for p in far_map.getdata() if max(p))
    diff = ImageChops.difference(a, b)
    mean = sum(sum(p) for p in diff.getdata()) / (3 * a.size[0] * a.size[1])
    return far / (a.size[0] * a.size[1]), mean


# One script of requests for both builds: each shot is a frame to compare.
SCRIPT = [
    {"op": "seed", "value": SEED},
    {"op": "frames", "n": 30}, "age gate",
    {"op": "click", "object": "Canvas/Panel/btOlder"}, {"op": "frames", "n": 60}, "menu",
    {"op": "click", "object": "Canvas/BtPlay"}, {"op": "frames", "n": 60}, "level start",
    {"op": "click", "object": "Canvas/BgStartLevel/Panel/btStart"}, {"op": "frames", "n": 30},
    "upgrade board",
    {"op": "click", "object": "Canvas/TopBar/btPause"}, {"op": "frames", "n": 60}, "pause",
    {"op": "click", "object": "Canvas/BgPause/Panel/btLanguage"}, {"op": "frames", "n": 90},
    "languages",
]


def run_script(game, folder):
    shots = {}
    for step in SCRIPT:
        if isinstance(step, str):
            path = str(folder / (step.replace(" ", "-") + ".png"))
            reply = game.ask(op="screenshot", path=path)
            shots[step] = base64.b64decode(reply["png"]) if "png" in reply else \
                pathlib.Path(path).read_bytes()
        else:
            game.ask(**step)
    return shots


def test_the_frames_match_the_desktop_builds(d, url):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        desktop = Desktop(folder / "save")
        expected = run_script(desktop, folder)
        desktop.close()
        page = Page(d)
        page.open(url)
        shown = run_script(page, pathlib.Path("/tmp"))
        keep = os.environ.get("GM_WEB_SHOTS")  # a folder to look at the page's frames in
        for name in expected:
            page_picture = picture(shown[name])
            if keep:
                page_picture.save(pathlib.Path(keep) / (name.replace(" ", "-") + ".png"))
                picture(expected[name]).save(
                    pathlib.Path(keep) / ("desktop-" + name.replace(" ", "-") + ".png"))
            far, mean = difference(page_picture, picture(expected[name]))
            assert far < 0.01 and mean < 2.0, "%s: %.2f%% of pixels differ, mean %.2f" % (
                name, far * 100, mean)
    assert page.errors() == []


def test_a_japanese_browser_gets_japanese_in_the_japanese_face(d, url):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        desktop = Desktop(folder / "save", language="ja_JP.UTF-8")
        desktop.ask(op="frames", n=30)
        desktop.ask(op="screenshot", path=str(folder / "ja.png"))
        expected = picture((folder / "ja.png").read_bytes())
        desktop.close()
        page = Page(d)
        page.open(url)
        page.ask(op="frames", n=30)
        shown = picture(base64.b64decode(page.ask(op="screenshot", path="/tmp/ja.png")["png"]))
        far, mean = difference(shown, expected)
        assert far < 0.01 and mean < 2.0, "%.2f%% of pixels differ, mean %.2f" % (far * 100, mean)
    assert page.errors() == []


# Each test's browser: a phone, or the game's own screen size where pictures are compared.
BROWSERS = {
    "test_the_frames_match_the_desktop_builds":
        {"metrics": {"width": 540, "height": 960, "pixelRatio": 1.0, "touch": True}},
    "test_a_japanese_browser_gets_japanese_in_the_japanese_face":
        {"metrics": {"width": 540, "height": 960, "pixelRatio": 1.0, "touch": True},
         "language": "ja-JP"},
}


def main():
    for need, what in [(pathlib.Path("/usr/bin/chromedriver"), "scripts/install-deps web installs"
                        " chromium-driver"), (SITE / "index.html", "scripts/web --build makes it"),
                       (DESKTOP, "the desktop build makes it")]:
        if not need.exists():
            print("web: %s is missing (%s)" % (need, what), file=sys.stderr)
            return 2
    server = serve(SITE)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    only = os.environ.get("GM_WEB_TEST")
    passed = failed = 0
    for name, test in [(n, f) for n, f in globals().items() if n.startswith("test_")]:
        if only and only not in name:
            continue
        with tempfile.TemporaryDirectory() as profile:
            d = browser(profile, **BROWSERS.get(name, {}))
            try:
                test(d, url)
                passed += 1
                print("ok   " + name, flush=True)
            except Exception as e:  # one failing case does not hide the others
                failed += 1
                print("FAIL %s: %r" % (name, e), flush=True)
            finally:
                d.quit()
    stop(server)
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
