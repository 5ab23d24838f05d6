# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser game and the desktop program side by side, for the browser tests and the benchmark.

The desktop program runs under Xvfb in its own copy of the data tree, driven by xdotool; the page runs
in headless Chromium (chromium-driver and Selenium), driven through the DevTools protocol's input
events, so that the page sees real mouse and key events. Both clocks stand at the same moment, so that
the world is seeded alike and both play the same game. No step sleeps a fixed time: each waits for a
finished picture, as the desktop's end-to-end scripts do.
"""
import base64
import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "120"))
# The moment both clocks show: the world's seed.
FROZEN = "2026-01-01 00:00:00"
FROZEN_MS = 1767225600000
FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def read_places(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "places.sh")):
    """Where to click, as the end-to-end scripts click: NAME="x y" lines, the middle of each button."""
    places = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, eq, value = line.strip().partition("=")
            if eq and not name.startswith("#"):
                x, y = value.strip('"').split()
                places[name] = (int(x), int(y))
    return places


PLACES = read_places()


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def poll(condition, what, limit=TIMEOUT):
    start = time.monotonic()
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() - start > limit:
            fail("timed out waiting for " + what)
        time.sleep(0.02)


class Server:
    """The site on 127.0.0.1 at a free port."""

    def __init__(self, site, source_dir):
        self.proc = subprocess.Popen([sys.executable, os.path.join(source_dir, "web", "serve.py"), site, "0"],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if "http://" not in line:
            fail("the server did not start: " + line)
        self.url = line[line.index("http://"):]
        self.origin = self.url.rstrip("/")

    def stop(self):
        self.proc.kill()
        self.proc.wait()


class Browser:
    def __init__(self, server, profile, size=(1024, 800)):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=%d,%d" % size,
                  "--disable-dev-shm-usage", "--user-data-dir=" + profile, "--force-device-scale-factor=1",
                  "--no-first-run", "--disable-extensions"):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.server = server
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(TIMEOUT)
        self.frozen = False

    def freeze_clock(self):
        # The page's calendar clock stands, as faketime holds the desktop's; its monotonic clock runs.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Date.now = () => %d;" % FROZEN_MS})
        self.frozen = True

    def record_paints(self):
        # The picture count at each frame the browser paints: a loading that never gave the browser its
        # turn shows only its end.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.keshPaints = []; (function each() { requestAnimationFrame(() => { "
            "if (window.keshPage) keshPaints.push(window.keshPage.frames || 0); each(); }); })();")})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, query=""):
        self.driver.get(self.server.url + query)
        return self.wait_started()

    def reload(self):
        self.driver.refresh()
        return self.wait_started()

    def wait_started(self):
        poll(lambda: self.js("return !!window.keshPage && (window.keshPage.frames > 0 || !!window.keshPage.stopped)"),
             "the page's first picture")
        self.fail_if_stopped()
        return self.wait_rest()

    def fail_if_stopped(self):
        if self.js("return !!window.keshPage.stopped"):
            fail("the page stopped: " + self.status())

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def messages(self):
        return self.js("return document.getElementById('messages').textContent")

    def rests(self):
        self.fail_if_stopped()
        return self.js("const p = window.keshPage; return p.frames > 0 && p.pendingInputs && "
                       "p.pendingInputs() === 0 && p.idlePolls >= 3")

    def wait_rest(self):
        poll(self.rests, "the game to rest")
        return self.shot()

    def shot(self):
        data = self.js("return document.getElementById('screen').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def act(self, *steps):
        before = self.js("return window.keshPage.frames")
        for step in steps:
            step(self)
        poll(lambda: self.js("return window.keshPage.frames") > before, "a new picture")
        return self.wait_rest()

    def _canvas_box(self):
        return self.js("const c = document.getElementById('screen'), b = c.getBoundingClientRect(); "
                       "return [b.left, b.top, b.width / c.width]")

    def click(self, x, y):
        # The game's point, in the page's pixels however large the page shows the picture.
        ox, oy, k = self._canvas_box()
        px, py = ox + (x + 0.5) * k, oy + (y + 0.5) * k
        cdp = self.driver.execute_cdp_cmd
        cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": px, "y": py})
        cdp("Input.dispatchMouseEvent", {"type": "mousePressed", "x": px, "y": py, "button": "left", "clickCount": 1})
        cdp("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": px, "y": py, "button": "left", "clickCount": 1})

    KEYS = {"Return": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
            "space": (" ", "Space", 32, " "), "BackSpace": ("Backspace", "Backspace", 8, "")}

    def key(self, name):
        if name in self.KEYS:
            key, code, vk, text = self.KEYS[name]
        elif len(name) == 1 and name.isalpha():
            key, code, vk, text = name, "Key" + name.upper(), ord(name.upper()), name
        elif len(name) == 1 and name.isdigit():
            key, code, vk, text = name, "Digit" + name, ord(name), name
        else:
            fail("no key " + name)
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk}
        if text:
            down["text"] = text
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                               "windowsVirtualKeyCode": vk})

    def type(self, text):
        for c in text:
            self.key("space" if c == " " else c)

    def savegame(self, name):
        data = self.js("return btoa(String.fromCharCode.apply(null, window.keshPage.readSavegame(arguments[0])))",
                       name)
        return base64.b64decode(data)

    def download(self, folder):
        """The savegame the page offers, through its download button, into the folder."""
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        self.driver.find_element("id", "download").click()

    def upload(self, path):
        self.driver.find_element("id", "upload").send_keys(path)

    def quit(self):
        self.driver.quit()


class Desktop:
    """The desktop program under Xvfb, in its own copy of the tree, its clock standing at FROZEN."""

    def __init__(self, tree, work):
        self.tree = os.path.join(work, "tree")
        shutil.copytree(tree, self.tree, symlinks=True)
        for d in ("games", "gamedata", "temp"):
            shutil.rmtree(os.path.join(self.tree, d), ignore_errors=True)
            os.makedirs(os.path.join(self.tree, d))
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten",
                                      "tcp", "-noreset"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            c = os.read(r, 1)
            if not c:
                fail("Xvfb did not start")
            number += c
        os.close(r)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), TZ="UTC")
        self.proc = None
        self.window = None
        self.log = os.path.join(work, "kesh.log")

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True)

    def start(self, program, lang):
        env = dict(self.env, LD_PRELOAD=FAKETIME, FAKETIME=FROZEN, DONT_FAKE_MONOTONIC="1",
                   FAKETIME_DONT_FAKE_MONOTONIC="1")
        self.proc = subprocess.Popen([program, "--lang", lang], cwd=self.tree, env=env,
                                     stdout=open(self.log, "a"), stderr=subprocess.STDOUT)
        out = subprocess.run(["timeout", str(int(TIMEOUT)), "xdotool", "search", "--sync", "--onlyvisible",
                              "--class", "kesh"], env=self.env, capture_output=True, text=True).stdout.split()
        if not out:
            fail("no kesh window")
        self.window = out[0]
        # The name screen: its light parchment at (384, 100) once the loading has ended.
        poll(lambda: self._grab() is not None and self._grab().getpixel((384, 100))[0] > 150, "the loading")
        return self.wait_rest()

    def _grab(self):
        r = subprocess.run(["import", "-window", self.window, "png:-"], env=self.env, capture_output=True)
        if r.returncode != 0 or not r.stdout:
            return None
        return Image.open(io.BytesIO(r.stdout)).convert("RGB")

    def shot(self):
        return poll(self._grab, "a screenshot")

    def _state(self):
        try:
            with open("/proc/%d/stat" % self.proc.pid) as f:
                p = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%d/stat" % self.xvfb.pid) as f:
                x = f.read().rsplit(")", 1)[1].split()
        except OSError:
            fail("the program is gone: " + open(self.log).read())
        return (p[0], int(p[11]) + int(p[12]), x[0], int(x[11]) + int(x[12]))

    def wait_rest(self):
        # Asleep, using no processor time over half a second, and the X server as well.
        calm, last, start = 0, None, time.monotonic()
        while calm < 10:
            now = self._state()
            calm = calm + 1 if now == last and now[0] == "S" and now[2] == "S" else 0
            last = now
            if time.monotonic() - start > TIMEOUT:
                fail("the program never came to rest")
            time.sleep(0.05)
        return self.shot()

    def act(self, *steps):
        before = self.shot()
        for step in steps:
            step(self)
        poll(lambda: ImageChops.difference(before, self.shot()).getbbox() is not None, "a new picture")
        return self.wait_rest()

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def key(self, name):
        self.run("xdotool", "key", "--window", self.window, name)

    def type(self, text):
        for c in text:
            self.key("space" if c == " " else c)

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None

    def quit(self):
        self.stop()
        self.xvfb.terminate()
        self.xvfb.wait()


# The steps both play, each ending on a finished picture: (name, the inputs).
def names(player, realm):
    return [("player name", lambda g: g.type(player)),
            ("realm name screen", lambda g: g.key("Return")),
            ("realm name", lambda g: g.type(realm)),
            ("main menu", lambda g: g.key("Return"))]


GAME_MENU_SCREENS = [("buildings", "1"), ("people", "2"), ("army", "3"), ("actions", "4")]


def new_game_steps():
    steps = [("new game", lambda g: g.click(*PLACES["MENU_NEW"]))]
    for name, key in GAME_MENU_SCREENS:
        steps.append((name, lambda g, k=key: g.key(k)))
        steps.append(("game menu after " + name, lambda g: g.key("Escape")))
    steps += [("home news", lambda g: g.click(*PLACES["GAME_END_TURN"])),
              ("action news", lambda g: g.click(*PLACES["HOME_NEWS_NEXT"])),
              # A point of the action news' arrows under which the game menu has a good, which names
              # itself: the picture then changes again when the pointer moves on.
              ("game menu after the turn", lambda g: g.click(740, 470))]
    return steps


def offered_names():
    # A new start offers the last names: both confirmed as they stand.
    return [("realm name screen", lambda g: g.key("Return")), ("main menu", lambda g: g.key("Return"))]


def load_steps():
    return [("loaded game", lambda g: g.click(*PLACES["MENU_LOAD"]))]


def play(game, steps, shots, prefix):
    for name, step in steps:
        shots[prefix + name] = game.act(lambda g, s=step: s(g))


def compare(browser_shots, desktop_shots, out_dir):
    """Every browser picture equal to the desktop's, but for channels off by one (said with the count).
    Returns the list of lines to print."""
    lines, bad = [], []
    for name, b in browser_shots.items():
        d = desktop_shots[name]
        if b.size != d.size:
            bad.append("%s: %s in the browser, %s on the desktop" % (name, b.size, d.size))
            continue
        diff = ImageChops.difference(b, d)
        hist = diff.histogram()
        worst = max(max(i for i in range(256) if hist[c * 256 + i]) for c in range(3))
        off = sum(1 for p in diff.getdata() if p != (0, 0, 0))
        where = diff.point(lambda v: 255 if v else 0).convert("L").getbbox()
        lines.append("%-32s %6d of %d pixels differ, by at most %d/255%s" % (
            name, off, b.size[0] * b.size[1], worst, " within %s" % (where,) if where else ""))
        if off:
            safe = name.replace(" ", "_").replace(":", "")
            b.save(os.path.join(out_dir, safe + ".browser.png"))
            d.save(os.path.join(out_dir, safe + ".desktop.png"))
        if worst > 1:
            bad.append("%s differs by %d/255 (kept in %s)" % (name, worst, out_dir))
    return lines, bad
