#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser game against the desktop program, served on 127.0.0.1 and played in headless Chromium.

  test_browser.py cs|en|de|exchange|storage

cs, en, de: the names, a new game, every screen of the game menu, a turn and its news, then a reload
and "Načíst hru", in that language; every picture equal to the desktop program's on the same steps (but
for channels off by 1/255, counted), and the browser's savegame good to kesh-check.
exchange: in a window that fits the picture twice, the desktop's savegame, uploaded, loads in the
browser as it does on the desktop, and a damaged one is refused with its line; Alt+Enter switches full
screen unseen by the game; a second tab refuses to start beside the first; "Konec" ends the game; a
browser without WebAssembly or without storage is told so plainly.
storage: a full storage (a quota set through DevTools) makes the save fail, said as on the desktop,
and the previous save is what a reload loads.

Needs KESH_WEB_SITE, KESH_BIN, KESH_TREE, KESH_CHECK, KESH_SOURCE_DIR.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kesh_web as kw  # noqa: E402

SITE, BIN, TREE, CHECK, SOURCE = (os.environ.get(v, "") for v in
                                  ("KESH_WEB_SITE", "KESH_BIN", "KESH_TREE", "KESH_CHECK", "KESH_SOURCE_DIR"))
PLAYER, REALM = "Kamen", "Skala"
SAVE = PLAYER + "." + REALM + ".save"


def red_warning(picture):
    # The game menu's warning line below the title: its bright red pixels.
    box = picture.crop((0, 64, 600, 96))
    return sum(1 for r, g, b in box.getdata() if r > 204 and g < 51 and b < 51)


def play_language(lang, work, server):
    desktop = kw.Desktop(TREE, os.path.join(work, "desktop-" + lang))
    browser = kw.Browser(server, os.path.join(work, "profile-" + lang))
    d_shots, b_shots = {}, {}
    try:
        browser.freeze_clock()
        browser.record_paints()
        d_shots["names screen"] = desktop.start(BIN, lang)
        b_shots["names screen"] = browser.open("?lang=" + lang)
        # The loading bar is seen moving: the browser painted pictures between the intro and the end.
        end = browser.js("return window.keshPage.frames")
        between = sorted(set(p for p in browser.js("return window.keshPaints") if 2 < p < end))
        if not between:
            kw.fail("the loading bar was not painted while it moved (paints at pictures %s of %d)" % (between, end))
        # The last click of the turn leaves the pointer on a good, which names itself; after a new start the
        # pointer stands elsewhere, so it is moved onto the land before the two are compared.
        steps = kw.names(PLAYER, REALM) + kw.new_game_steps()
        steps.append(("game menu, pointer on the land", lambda g: g.click(384, 300)))
        kw.play(desktop, steps, d_shots, "")
        kw.play(browser, steps, b_shots, "")
        # A new start of each: the saved turn comes back through "Načíst hru".
        desktop.stop()
        d_shots["names screen again"] = desktop.start(BIN, lang)
        b_shots["names screen again"] = browser.reload()
        again = kw.offered_names() + kw.load_steps()
        kw.play(desktop, again, d_shots, "again: ")
        kw.play(browser, again, b_shots, "again: ")
        if kw.ImageChops.difference(b_shots["again: loaded game"], b_shots["game menu, pointer on the land"]).getbbox():
            for name, shot in b_shots.items():
                shot.save(os.path.join(work, "b-" + name.replace(" ", "_").replace(":", "") + ".png"))
            kw.fail("the reloaded game is not the saved turn (pictures in %s)" % work)
        # Taken out of the browser as a player takes it: the download button.
        os.makedirs(os.path.join(work, "browser"))
        browser.download(os.path.join(work, "browser"))
        saved = os.path.join(work, "browser", SAVE)
        kw.poll(lambda: os.path.exists(saved) and open(saved, "rb").read() == browser.savegame(SAVE),
                "the downloaded savegame")
    finally:
        browser.quit()
        desktop.quit()
    lines, bad = kw.compare(b_shots, d_shots, work)
    print("\n".join(lines))
    if bad:
        kw.fail("; ".join(bad))
    check = subprocess.run([CHECK, os.path.join(work, "browser", SAVE)], capture_output=True, text=True)
    print(check.stdout.strip())
    if check.returncode != 0 or ": good" not in check.stdout:
        kw.fail("kesh-check refused the browser's savegame: " + check.stdout + check.stderr)
    return d_shots


def exchange(work, server):
    """The desktop's savegame (of the same game, played by the desktop) loads in the browser."""
    desktop = kw.Desktop(TREE, os.path.join(work, "desktop-x"))
    d_shots = {}
    try:
        desktop.start(BIN, "cs")
        kw.play(desktop, kw.names(PLAYER, REALM) + kw.new_game_steps()[:1] + kw.new_game_steps()[-3:], d_shots, "")
        desktop.stop()
        desktop.start(BIN, "cs")
        kw.play(desktop, kw.offered_names() + kw.load_steps(), d_shots, "again: ")
        upload = os.path.join(work, "upload")
        os.makedirs(upload)
        shutil.copyfile(os.path.join(desktop.tree, "games", SAVE), os.path.join(upload, SAVE))
    finally:
        desktop.quit()
    check = subprocess.run([CHECK, os.path.join(upload, SAVE)], capture_output=True, text=True)
    if check.returncode != 0:
        kw.fail("the desktop's savegame is not good: " + check.stdout)
    # A window that fits the picture twice: played enlarged.
    browser = kw.Browser(server, os.path.join(work, "profile-x"), size=(1700, 1250))
    try:
        browser.freeze_clock()
        browser.open("?lang=cs")
        if browser.js("return document.getElementById('screen').style.width") != "1536px":
            kw.fail("not enlarged twice in a large window")
        browser.upload(os.path.join(upload, SAVE))
        kw.poll(lambda: SAVE in browser.messages(), "the upload's line")
        b_shots = {}
        kw.play(browser, kw.names(PLAYER, REALM) + kw.load_steps(), b_shots, "again: ")
        lines, bad = kw.compare({"uploaded and loaded": b_shots["again: loaded game"]},
                                {"uploaded and loaded": d_shots["again: loaded game"]}, work)
        print("\n".join(lines))
        if bad:
            kw.fail("; ".join(bad))
        # A damaged savegame, uploaded, is refused by the game with its line, and a new game starts.
        damaged = os.path.join(upload, "damaged", SAVE)
        os.makedirs(os.path.dirname(damaged))
        data = open(os.path.join(upload, SAVE), "rb").read().split(b"\n")
        data[76] = b"999" + data[76].lstrip(b"-0123456789")
        open(damaged, "wb").write(b"\n".join(data))
        browser.reload()
        browser.upload(damaged)
        kw.poll(lambda: SAVE in browser.messages(), "the second upload's line")
        kw.play(browser, kw.offered_names() + kw.load_steps(), b_shots, "damaged: ")
        kw.poll(lambda: "kept as games/" + SAVE + ".refused; a new game starts" in browser.messages(),
                "the refusal's line")
        # Alt+Enter is the page's full screen, at the largest whole factor that fits; the game never sees it.
        before = browser.js("return window.keshPage.frames")
        for kind in ("keyDown", "keyUp"):
            browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                                                      "windowsVirtualKeyCode": 13, "modifiers": 1})
        kw.poll(lambda: browser.js("return document.fullscreenElement === document.getElementById('stage')"),
                "full screen")
        factor = browser.js("return Math.max(1, Math.floor(Math.min(screen.width / 768, screen.height / 512)))")
        kw.poll(lambda: browser.js("return document.getElementById('screen').style.width") == "%dpx" % (768 * factor),
                "the picture enlarged %d times" % factor)
        if browser.js("return window.keshPage.frames") != before:
            kw.fail("the game saw Alt+Enter")
        browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Enter", "code": "Enter",
                                                                  "windowsVirtualKeyCode": 13, "modifiers": 1})
        kw.poll(lambda: browser.js("return document.fullscreenElement === null"), "the window again")
        print("full screen: factor %d" % factor)
        # A second tab of the game does not start beside the first.
        first = browser.driver.current_window_handle
        browser.driver.switch_to.new_window("tab")
        browser.driver.get(server.url + "?lang=en")
        kw.poll(lambda: browser.js("return !!(window.keshPage && window.keshPage.stopped)"), "the second tab's refusal")
        if "another tab" not in browser.status() or browser.js("return !!window.keshPage.frames"):
            kw.fail("the second tab said: " + browser.status())
        print("second tab: " + browser.status())
        browser.driver.close()
        browser.driver.switch_to.window(first)
        # "Konec" ends the game; the page says how to play again.
        kw.play(browser, [("main menu", lambda g: g.click(*kw.PLACES["GAME_TO_MAIN_MENU"]))], b_shots, "end: ")
        browser.click(*kw.PLACES["MENU_QUIT"])
        kw.poll(lambda: browser.js("return !!window.keshPage.stopped"), "the end of the game")
        print("after Konec: " + browser.status())
    finally:
        browser.quit()
    # A browser without WebAssembly (taken away before the page runs) is told so, plainly.
    browser = kw.Browser(server, os.path.join(work, "profile-nowasm"))
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        browser.driver.get(server.url + "?lang=en")
        kw.poll(lambda: browser.js("return !!(window.keshPage && window.keshPage.stopped)"), "the page's refusal")
        if "cannot run WebAssembly" not in browser.status():
            kw.fail("without WebAssembly the page said: " + browser.status())
    finally:
        browser.quit()
    # Storage denied (as a private window may deny it): said plainly, and no game that could not save.
    browser = kw.Browser(server, os.path.join(work, "profile-nostorage"))
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); };")})
        browser.driver.get(server.url + "?lang=en")
        kw.poll(lambda: browser.js("return !!(window.keshPage && window.keshPage.stopped)"), "the page's refusal")
        if "does not let the game store" not in browser.status() or browser.js("return window.keshPage.frames"):
            kw.fail("without storage the page said: " + browser.status())
    finally:
        browser.quit()


def full_storage(work, server, loaded_shot):
    """The first turn saves; in the next session the storage is full (a quota of one byte, set before
    the page opens, as Chromium applies a quota to an origin when a session first uses it): the next
    turn's save fails and the game says so; a session after that loads the first turn's save."""
    profile = os.path.join(work, "profile-q")
    shots = {}
    browser = kw.Browser(server, profile)
    try:
        browser.freeze_clock()
        browser.open("?lang=cs")
        kw.play(browser, kw.names(PLAYER, REALM) + kw.new_game_steps()[:1] + kw.new_game_steps()[-3:], shots, "")
        if red_warning(shots["game menu after the turn"]):
            kw.fail("a warning after a good save")
    finally:
        browser.quit()
    browser = kw.Browser(server, profile)
    try:
        browser.freeze_clock()
        browser.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": server.origin, "quotaSize": 1})
        browser.open("?lang=cs")
        kw.play(browser, kw.offered_names() + kw.load_steps() + kw.new_game_steps()[-3:], shots, "full: ")
        if not red_warning(shots["full: game menu after the turn"]):
            shots["full: game menu after the turn"].save(os.path.join(work, "full.png"))
            kw.fail("no failed-save warning with the storage full (the page said: %s)" % browser.messages())
        if "QuotaExceededError" not in browser.messages():
            kw.fail("the page did not say the storage refused: " + browser.messages())
    finally:
        browser.quit()
    browser = kw.Browser(server, profile)
    try:
        browser.freeze_clock()
        browser.open("?lang=cs")
        kw.play(browser, kw.offered_names() + kw.load_steps(), shots, "again: ")
        lines, bad = kw.compare({"previous save kept": shots["again: loaded game"]},
                                {"previous save kept": loaded_shot}, work)
        print("\n".join(lines))
        if bad:
            kw.fail("after the failed save the next session did not load the previous one: " + "; ".join(bad))
    finally:
        browser.quit()


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else ""
    for name, value in (("KESH_WEB_SITE", SITE), ("KESH_BIN", BIN), ("KESH_TREE", TREE), ("KESH_CHECK", CHECK)):
        if not value:
            kw.fail(name + " is not set")
    if not os.path.exists(os.path.join(SITE, "index.html")):
        kw.fail("no site in %s: make web builds it" % SITE)
    work = tempfile.mkdtemp(prefix="kesh-web-")
    server = kw.Server(SITE, SOURCE)
    try:
        if what in ("cs", "en", "de"):
            play_language(what, work, server)
        elif what == "exchange":
            exchange(work, server)
        elif what == "storage":
            # The picture of the loaded first turn, from the desktop.
            desktop = kw.Desktop(TREE, os.path.join(work, "desktop-q"))
            shots = {}
            try:
                desktop.start(BIN, "cs")
                kw.play(desktop, kw.names(PLAYER, REALM) + kw.new_game_steps()[:1] + kw.new_game_steps()[-3:],
                        shots, "")
                desktop.stop()
                desktop.start(BIN, "cs")
                kw.play(desktop, kw.offered_names() + kw.load_steps(), shots, "again: ")
            finally:
                desktop.quit()
            full_storage(work, server, shots["again: loaded game"])
        else:
            kw.fail(__doc__)
    finally:
        server.stop()
    if not os.environ.get("KEEP_WEB_TEST"):
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
