#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture of the game into TREE_DIR/graphics and the window icon into
TREE_DIR/icons/win.bmp. Deterministic: fixed seeds, no clock, no system randomness.

usage: generate.py TREE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
import scenes  # noqa: E402
from paint import save_bmp, save_gif, save_jpeg, save_png  # noqa: E402

# Sizes of the small pictures; the tree check holds the same table.
ACTION_BUTTON = (40, 22)  # fits between a label line and the information line under it
FLAG = (40, 30)


def pictures():
    """(file name, function drawing it) for every picture, in the start-up's loading order."""
    out = [
        ("intro.jpg", scenes.intro),
        ("loadingborder.gif", scenes.loading_border),
        ("loadingline.gif", scenes.loading_line),
    ]
    for i, name in enumerate(["menu", "buildings", "score", "people", "army", "actions", "news"]):
        out.append((name + ".jpg", lambda name=name, i=i: scenes.background(name, 100 + i)))
    out.append(("kesh_logo.png", icons.logo))
    out.append(("age.png", lambda: icons.end_turn_button(False)))
    out.append(("ageact.png", lambda: icons.end_turn_button(True)))

    def pair(name, draw):
        out.append((name + ".png", lambda: draw(False)))
        out.append((name + "act.png", lambda: draw(True)))

    pair("build", lambda lit: icons.square_button(40, 40, "house", False, lit))
    pair("multibuild", lambda lit: icons.square_button(40, 40, "house", True, lit))
    pair("teachin", lambda lit: icons.square_button(32, 32, "person", False, lit, face=(40, 80, 120)))
    pair("teachinmulti", lambda lit: icons.square_button(32, 32, "person", True, lit, face=(40, 80, 120)))
    pair("arm", lambda lit: icons.square_button(32, 32, "sword", False, lit, face=(70, 70, 90)))
    pair("multiarm", lambda lit: icons.square_button(32, 32, "sword", True, lit, face=(70, 70, 90)))
    bw, bh = ACTION_BUTTON
    pair("thief", lambda lit: icons.symbol_button(bw, bh, "mask", False, lit, face=(70, 60, 80)))
    pair("multithief", lambda lit: icons.symbol_button(bw, bh, "mask", True, lit, face=(70, 60, 80)))
    pair("magic", lambda lit: icons.symbol_button(bw, bh, "star", False, lit, face=(80, 50, 130)))
    out.append(("casted.png", lambda: icons.casted_mark(bw, bh)))
    pair("soldier", lambda lit: icons.symbol_button(bw, bh, "sword", False, lit, face=(70, 70, 90)))
    pair("multisoldier", lambda lit: icons.symbol_button(bw, bh, "sword", True, lit, face=(70, 70, 90)))
    pair("attack", lambda lit: icons.symbol_button(bw, bh, "swords", False, lit))
    pair("ship", lambda lit: icons.symbol_button(bw, bh, "ship", False, lit, face=(40, 80, 120)))
    pair("multiship", lambda lit: icons.symbol_button(bw, bh, "ship", True, lit, face=(40, 80, 120)))
    out.append(("lightflag.png", lambda: icons.flag(*FLAG, True)))
    out.append(("darkflag.png", lambda: icons.flag(*FLAG, False)))
    for name in ["buildframes", "peoframes", "armyframes", "actframes"]:
        out.append((name + ".gif", lambda name=name: scenes.frames(name)))
    out.append(("plus16.gif", lambda: icons.plus_minus(True, False)))
    out.append(("plus16act.gif", lambda: icons.plus_minus(True, True)))
    out.append(("minus16.gif", lambda: icons.plus_minus(False, False)))
    out.append(("minus16act.gif", lambda: icons.plus_minus(False, True)))
    pair("dragroe", lambda lit: icons.dragon_switch(True, lit))
    pair("dragrod", lambda lit: icons.dragon_switch(False, lit))
    out.append(("check32.gif", icons.check_mark))
    out.append(("whitegrid32.gif", icons.white_grid))
    out.append(("blackgrid32.gif", icons.black_grid))
    out.append(("victory.jpg", scenes.victory))
    out.append(("defeat.jpg", scenes.defeat))
    out.append(("kesh.jpg", scenes.landscape))
    for i in range(19):
        out.append((f"res{i}.gif", lambda i=i: icons.goods_icon(i)))
    for i in range(8):
        out.append((f"dragon{i}.png", lambda i=i: icons.dragon_picture(i)))
    for i in range(8):
        out.append((f"guild{i}.gif", lambda i=i: icons.guild_picture(i)))
    for k in range(8):
        for s in range(8):
            out.append((f"cover{k}{s}.png", lambda k=k, s=s: scenes.cover(k, s)))
    return out


SAVERS = {".jpg": save_jpeg, ".png": save_png, ".gif": save_gif}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: generate.py TREE_DIR\n")
        return 2
    tree = argv[1]
    gfx = os.path.join(tree, "graphics")
    os.makedirs(gfx, exist_ok=True)
    os.makedirs(os.path.join(tree, "icons"), exist_ok=True)
    for name, draw in pictures():
        img = draw()
        SAVERS[os.path.splitext(name)[1]](img, os.path.join(gfx, name))
    save_bmp(icons.window_icon(), os.path.join(tree, "icons", "win.bmp"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
