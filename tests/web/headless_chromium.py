"""What the page's tests and its benchmark share: a quiet static server on 127.0.0.1 and
Debian's Chromium, headless, in phone emulation with touch events."""
import functools
import http.server
import os
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder=None, handler=QuietHandler):
    """A server of `folder` (or of whatever `handler` answers) on a free port."""
    if folder is not None:
        handler = functools.partial(handler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def stop(server):
    server.shutdown()
    server.server_close()


def chromium(profile, metrics, language=None):
    """Chromium on its own profile folder, with the screen `metrics` (width, height, pixelRatio,
    touch) and the browser's language, keeping the console's messages."""
    options = webdriver.ChromeOptions()
    for arg in ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
                "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if language:
        options.add_argument("--lang=" + language)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    if os.geteuid() == 0:  # Chromium's sandbox does not run as root
        options.add_argument("--no-sandbox")
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": metrics})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
