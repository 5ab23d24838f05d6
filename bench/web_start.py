#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser game's rows of `make bench`: the page's start (its navigation) to the finished name
screen in headless Chromium, against the desktop program's exec to its finished first screen under
Xvfb, in the same run; and the compressed size of what the page downloads.

  web_start.py SITE KESH TREE SOURCE_DIR
"""
import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(sys.argv[4], "tests", "web"))
import kesh_web as kw  # noqa: E402

RUNS = 5


def row(measure, kesh, floor, ratio, goal):
    print("%-44s %14s %14s %8s  %s" % (measure, kesh, floor, ratio, goal))


def main():
    site, program, tree, source = (os.path.abspath(a) for a in sys.argv[1:5])
    work = tempfile.mkdtemp(prefix="kesh-web-bench-")
    server = kw.Server(site, source)
    page, ready, desk = [], [], []
    try:
        for i in range(RUNS):
            # A fresh profile each time: nothing cached, as on a first visit (from this machine's disk).
            b = kw.Browser(server, os.path.join(work, "profile%d" % i))
            try:
                b.open("?lang=cs")
                page.append(b.js("return window.keshPage.lastShown"))
                ready.append(b.js("return window.keshPage.runtimeReady"))
            finally:
                b.quit()
            d = kw.Desktop(tree, os.path.join(work, "desktop%d" % i))
            try:
                # Exec to the first screen: polled through screenshots, so a little late, never early.
                start = time.monotonic()
                d.proc = subprocess.Popen([program, "--lang", "cs"], cwd=d.tree, env=d.env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                out = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--class",
                                      "kesh"], env=d.env, capture_output=True, text=True).stdout.split()
                d.window = out[0]
                kw.poll(lambda: (lambda s: s is not None and s.getpixel((384, 100))[0] > 150)(d._grab()), "the loading")
                desk.append((time.monotonic() - start) * 1000)
            finally:
                d.quit()
    finally:
        server.stop()
    med = lambda v: sorted(v)[len(v) // 2]
    files = ["index.html", "kesh.js", "kesh.wasm", "kesh.data"]
    sizes = {f: len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in files}
    total = sum(sizes.values())
    print()
    row("browser: page start to finished name screen", "%.0f ms" % med(page), "%.0f ms" % med(desk),
        "%.2f" % (med(page) / med(desk)), "ratio <= 3.00 (floor: desktop exec to first screen)")
    row("  of it: script, WebAssembly, data arrived", "%.0f ms" % med(ready), "", "", "report (the rest is the game's loading)")
    row("browser: download, gzip -9", "%.2f MB" % (total / 1e6), "", "", "<= 3 MB")
    for f in files:
        row("  " + f, "%.2f MB" % (sizes[f] / 1e6), "%.2f MB raw" % (os.path.getsize(os.path.join(site, f)) / 1e6), "",
            "report")
    if med(page) > 3 * med(desk) or total > 3e6:
        print("web_start: a goal is missed", file=sys.stderr)


if __name__ == "__main__":
    main()
