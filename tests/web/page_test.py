#!/usr/bin/python3
"""The web page in headless Chromium (phone emulation, touch): it starts, its driver answers as the
desktop's does, its save outlives a reload, and a second tab of the game does not write the save.

    tests/web/page_test.py build-web/site
"""
import functools
import http.server
import json
import os
import pathlib
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/site").resolve()
DATA = pathlib.Path(__file__).resolve().parents[2] / "data"
START_SECONDS = 90


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    for arg in ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if os.geteuid() == 0:  # Chromium's sandbox does not run as root
        options.add_argument("--no-sandbox")
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2.0, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for_game(d):
    deadline = time.time() + START_SECONDS
    while time.time() < deadline:
        state = d.execute_script(
            "const s = document.getElementById('status').textContent;"
            "return window.gillmarshDriver ? 'ready' : s.startsWith('The game') ? s : '';")
        if state == "ready":
            return
        if state:
            raise AssertionError(state)
        time.sleep(0.2)
    raise AssertionError("the game did not start within %d s" % START_SECONDS)


def ask(d, request):
    reply = json.loads(d.execute_script("return window.gillmarshDriver(arguments[0]);",
                                        json.dumps(request)))
    if not reply.get("ok"):
        raise AssertionError("%s answered %s" % (request, reply))
    return reply


def saved(d):
    return d.execute_async_script("window.gillmarshSaved().then(arguments[arguments.length - 1]);")


def errors(d):
    return [e["message"] for e in d.get_log("browser") if e["level"] == "SEVERE"]


def test_starts_and_answers_the_driver(d, url):
    d.get(url)
    wait_for_game(d)
    first = json.loads((DATA / "game.json").read_text())["firstScene"]
    state = ask(d, {"op": "state"})
    assert state["scene"] == first, state
    before = state["time"]
    ask(d, {"op": "frames", "n": 30})
    after = ask(d, {"op": "state"})["time"]
    assert abs(after - before - 0.5) < 0.02, (before, after)
    unknown = json.loads(d.execute_script("return window.gillmarshDriver('{\"op\":\"nope\"}');"))
    assert unknown["ok"] is False and unknown["error"], unknown
    assert errors(d) == []


def test_save_outlives_a_reload(d, url):
    d.get(url)
    wait_for_game(d)
    ask(d, {"op": "store", "action": "set_int", "key": "web.test.coins", "value": 4321})
    ask(d, {"op": "store", "action": "set_string", "key": "web.test.hook", "value": "gold"})
    assert saved(d) is True
    d.refresh()
    wait_for_game(d)
    assert ask(d, {"op": "store", "action": "get_int", "key": "web.test.coins"})["value"] == 4321
    assert ask(d, {"op": "store", "action": "get_string", "key": "web.test.hook"})["value"] == "gold"


def test_second_tab_does_not_write(d, url):
    d.get(url)
    wait_for_game(d)
    first = d.current_window_handle
    d.switch_to.new_window("tab")
    d.get(url)
    wait_for_game(d)
    assert d.execute_script("return Module.gillmarshSave.writable();") is False
    ask(d, {"op": "store", "action": "set_int", "key": "web.test.tab", "value": 2})
    ask(d, {"op": "frames", "n": 2})
    assert saved(d) is False
    d.close()
    d.switch_to.window(first)
    assert d.execute_script("return Module.gillmarshSave.writable();") is True


def main():
    server = serve(SITE)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    passed = failed = 0
    for name, test in [(n, f) for n, f in globals().items() if n.startswith("test_")]:
        with tempfile.TemporaryDirectory() as profile:
            d = browser(profile)
            try:
                test(d, url)
                passed += 1
                print("ok   " + name)
            except Exception as e:  # one failing case does not hide the others
                failed += 1
                print("FAIL %s: %s" % (name, e))
            finally:
                d.quit()
    server.shutdown()
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
