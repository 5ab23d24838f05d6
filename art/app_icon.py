# SPDX-License-Identifier: GPL-3.0-or-later
"""The icon the desktop shows for the game: the grown dragon of the dragon pictures on a red plate with a
gold rim, drawn at each hicolor size from the same shapes (not scaled from one bitmap, so that the
small sizes stay sharp).

usage: app_icon.py OUT_DIR   writes OUT_DIR/hicolor/NxN/apps/kesh.png for N in 48, 64, 128, 256
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from paint import GOLD, PARCHMENT, Sketch, save_png  # noqa: E402
from PIL import Image  # noqa: E402

SIZES = (48, 64, 128, 256)


def app_icon(size):
    # The shapes are laid out on the 32-pixel grid of the dragon pictures and drawn four times finer
    # than the size asked for.
    sk = Sketch(32, 32, size * 4 // 32)
    sk.rect((1, 1, 31, 31), fill=(118, 28, 22, 255), outline=GOLD + (255,), width=1.4, radius=6)
    sk.ellipse((4.5, 4.5, 27.5, 27.5), fill=PARCHMENT + (255,), outline=(150, 110, 50, 255), width=0.8)
    plate = sk.img.resize((size, size), Image.LANCZOS)
    # The dragon stands inside the disc, at three quarters of the icon.
    inner = round(size * 0.72)
    dragon = Sketch(32, 32, size * 4 // 32)
    icons._dragon(dragon, 7)
    dragon = dragon.img.resize((inner, inner), Image.LANCZOS)
    at = (size - inner) // 2
    plate.alpha_composite(dragon, (at, at - round(size * 0.02)))
    return plate


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: app_icon.py OUT_DIR\n")
        return 2
    for size in SIZES:
        folder = os.path.join(argv[1], "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        save_png(app_icon(size), os.path.join(folder, "kesh.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
