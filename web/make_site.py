#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser game's files.

  make_site.py stage TREE STAGED   the data tree to pack, without any player's files (its writable
                                   folders empty); STAGED.stamp changes only when the content does
  make_site.py site GAME PREFIX SOURCE SITE
                                   the site: the page, the game's script, WebAssembly and data from the
                                   build folder GAME, the licences of every library (PREFIX/licences) and
                                   of the game, and where each one's source is had
"""
import hashlib
import html
import os
import shutil
import subprocess
import sys

WRITABLE = ("games", "gamedata", "temp")


def stage(tree, staged):
    digest = hashlib.sha256()
    wanted = set()
    for root, dirs, files in os.walk(tree):
        rel = os.path.relpath(root, tree)
        if rel.split(os.sep)[0] in WRITABLE:
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(root, name)
            r = os.path.normpath(os.path.join(rel, name))
            wanted.add(r)
            with open(src, "rb") as f:
                data = f.read()
            digest.update(r.encode() + b"\0" + hashlib.sha256(data).digest())
            dst = os.path.join(staged, r)
            if os.path.exists(dst):
                with open(dst, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "wb") as f:
                f.write(data)
    for root, dirs, files in os.walk(staged):
        for name in files:
            r = os.path.relpath(os.path.join(root, name), staged)
            if r not in wanted:
                os.remove(os.path.join(root, name))
    for d in WRITABLE:
        path = os.path.join(staged, d)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    stamp = staged + ".stamp"
    value = digest.hexdigest() + "\n"
    if not os.path.exists(stamp) or open(stamp).read() != value:
        with open(stamp, "w") as f:
            f.write(value)


LIBRARIES = [
    # name, licence as taken, the tarball's prefix in sources.txt, licence files (in PREFIX/licences)
    ("SDL 1.2.15", "LGPL-2.1-or-later", "libsdl1.2_", ["SDL-1.2.15.COPYING.txt"]),
    ("SDL_image 1.2.12", "Zlib", "SDL_image-", ["SDL_image-1.2.12.COPYING.txt"]),
    ("SDL_ttf 2.0.11", "Zlib", "SDL_ttf-", ["SDL_ttf-2.0.11.COPYING.txt"]),
    ("FreeType 2.12.1", "GPL-2.0-or-later (FreeType's own choice of the GPL)", "freetype_",
     ["freetype-2.12.1.GPLv2.txt", "freetype-2.12.1.LICENSE.txt"]),
    ("libjpeg-turbo 2.1.5", "IJG, BSD-3-Clause, Zlib", "libjpeg-turbo_",
     ["libjpeg-turbo-2.1.5.LICENSE.md", "libjpeg-turbo-2.1.5.README.ijg.txt"]),
    ("libpng 1.6.39", "libpng-2.0", "libpng1.6_", ["libpng-1.6.39.LICENSE.txt"]),
    ("zlib 1.2.13", "Zlib", "zlib-", ["zlib-1.2.13.LICENSE.txt"]),
]


def site(game, prefix, source, out):
    os.makedirs(out, exist_ok=True)
    for name in ("kesh.js", "kesh.wasm", "kesh.data"):
        shutil.copyfile(os.path.join(game, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(source, "web", "index.html"), os.path.join(out, "index.html"))
    lic = os.path.join(out, "licences")
    shutil.rmtree(lic, ignore_errors=True)
    os.makedirs(lic)
    for f in os.listdir(os.path.join(prefix, "licences")):
        shutil.copyfile(os.path.join(prefix, "licences", f), os.path.join(lic, f))
    shutil.copyfile(os.path.join(source, "LICENSE"), os.path.join(lic, "kesh.LICENSE.txt"))
    for font in ("UOT", "bookos"):
        shutil.copyfile(os.path.join(source, "dist", "fonts", font + ".LICENSE.txt"),
                        os.path.join(lic, "font-" + font + ".LICENSE.txt"))
    pins = {}
    with open(os.path.join(prefix, "sources.txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not parts[0].startswith("#"):
                pins[parts[0]] = parts
    # The game's own source, as committed, when this is a git checkout.
    game_source = None
    if os.path.exists(os.path.join(source, ".git")):
        target = os.path.join(out, "kesh-source.tar.gz")
        with open(target, "wb") as f:
            r = subprocess.run(["git", "-C", source, "archive", "--format=tar.gz", "--prefix=kesh/", "HEAD"],
                               stdout=f)
        if r.returncode == 0:
            game_source = "kesh-source.tar.gz"
    rows = []
    for name, licence, tarball, files in LIBRARIES:
        pin = next(p for k, p in pins.items() if k.startswith(tarball))
        links = ", ".join('<a href="licences/%s">%s</a>' % (html.escape(f), html.escape(f)) for f in files)
        rows.append("<tr><td>%s</td><td>%s</td><td>%s</td><td><a href=\"%s\">%s</a><br><code>sha256 %s</code></td></tr>"
                    % (html.escape(name), html.escape(licence), links, html.escape(pin[2]), html.escape(pin[0]), pin[1]))
    own = ('<a href="%s">%s</a> (the source of this very build)' % (game_source, game_source)
           if game_source else "the source tarball it was built from")
    page = """<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<html lang="en"><head><meta charset="utf-8"><title>Kesh: licences and sources</title>
<style>body{font:15px/1.4 serif;margin:2em;background:#1b1510;color:#e8dcc0}a{color:#e8c080}
td,th{border:1px solid #665;padding:4px 8px;vertical-align:top}table{border-collapse:collapse}</style></head>
<body><h1>Kesh: licences and sources</h1>
<p>Kesh is free software under the GNU General Public License, version 3 or later
(<a href="licences/kesh.LICENSE.txt">licence</a>); its source: %s.
This page's game is the same program as the desktop's, compiled to WebAssembly with Emscripten together
with the libraries below, each built unchanged from the source named here except SDL, whose dummy video
driver is replaced by the game's canvas driver (web/sdl/ in the game's source) and whose SDL_Delay gives
the browser its turn.</p>
<p>The fonts: Klaudia (SIL Open Font License 1.1, <a href="licences/font-UOT.LICENSE.txt">licence</a>) and
TeX Gyre Bonum (GUST Font License, <a href="licences/font-bookos.LICENSE.txt">licence</a>), both reshaped
by the game's build.</p>
<table><tr><th>library</th><th>licence</th><th>licence text</th><th>source</th></tr>
%s
</table>
<p><a href="index.html">Back to the game</a></p>
</body></html>
""" % (own, "\n".join(rows))
    with open(os.path.join(out, "licences.html"), "w") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "stage":
        stage(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 6 and sys.argv[1] == "site":
        site(*sys.argv[2:])
    else:
        sys.exit(__doc__)
