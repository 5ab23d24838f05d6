#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser game's rows of `make bench`: the page's start (its navigation) to the finished name
screen in headless Chromium, against the desktop program's exec to its finished first screen in the
same run (measured by bench_kesh's first-screen rows: grabs of the window every 5 ms under Xvfb); and
the compressed size of what the page downloads.

  web_start.py SITE BENCH_KESH TREE SOURCE_DIR
"""
import gzip
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(sys.argv[4], "tests", "web"))
import kesh_web as kw  # noqa: E402

RUNS = 5


def row(measure, kesh, floor="", ratio="", goal="(reported)"):
    print("%-44s %14s %14s %8s  %s" % (measure, kesh, floor, ratio, goal))


def desktop_first_screen(bench, tree):
    """exec to first screen (ms) on every processor and on one, from bench_kesh."""
    out = subprocess.run([bench, "--benchmark_filter=first_screen"], cwd=tree, capture_output=True,
                         text=True).stdout
    found = dict((int(n), float(v)) for n, v in re.findall(r"on (\d+): exec to first screen / bare\s+([\d.]+) ms", out))
    if not found:
        kw.fail("bench_kesh gave no first-screen rows:\n" + out)
    return found[max(found)], max(found), found.get(1)


def main():
    site, bench, tree, source = (os.path.abspath(a) for a in sys.argv[1:5])
    work = tempfile.mkdtemp(prefix="kesh-web-bench-")
    server = kw.Server(site, source)
    runs = []
    try:
        for i in range(RUNS):
            # A fresh profile each time: nothing cached, as on a first visit (served from this machine).
            b = kw.Browser(server, os.path.join(work, "profile%d" % i))
            try:
                b.open("?lang=cs")
                runs.append(b.js("const p = window.keshPage; return [p.lastShown, p.runtimeReady, p.firstShown]"))
            finally:
                b.quit()
    finally:
        server.stop()
    desk, processors, desk_one = desktop_first_screen(bench, tree)
    runs.sort()
    page, ready, intro = runs[len(runs) // 2]
    files = ["index.html", "kesh.js", "kesh.wasm", "kesh.data"]
    sizes = {f: len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in files}
    total = sum(sizes.values())
    print()
    row("browser: page start to finished name screen", "%.0f ms" % page, "%.0f ms" % desk, "%.2f" % (page / desk),
        "ratio <= 3.00%s (floor: desktop exec to first screen, %d processors)" % (
            "" if page <= 3 * desk else "  (missed)", processors))
    if desk_one:
        row("  against the desktop on 1 processor", "%.0f ms" % page, "%.0f ms" % desk_one, "%.2f" % (page / desk_one))
    row("  of it: files arrived, WebAssembly compiled", "%.0f ms" % ready)
    row("  of it: to the intro shown", "%.0f ms" % intro)
    row("  of it: the loading (pictures, fonts)", "%.0f ms" % (page - intro))
    row("browser: download, gzip -9", "%.2f MB" % (total / 1e6), "", "", "<= 3 MB" + ("" if total <= 3e6 else "  (missed)"))
    for f in files:
        row("  " + f, "%.2f MB" % (sizes[f] / 1e6), "%.2f MB raw" % (os.path.getsize(os.path.join(site, f)) / 1e6))


if __name__ == "__main__":
    main()
