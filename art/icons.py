# SPDX-License-Identifier: GPL-3.0-or-later
"""Small pictures: goods icons, dragon stages, guild shields, buttons and marks."""

import math
import random

from PIL import Image, ImageDraw

from paint import (GOLD, INK, Sketch, brighten, circle_pts, glow, layer, lerp, outlined, shadowed)

O = (44, 26, 14, 255)  # outline ink of the small pictures


def _finish(sk, rim=True):
    img = sk.done()
    if rim:
        img = outlined(img, O, 1)
    return img


# ---- goods: one picture per stock slot, drawn on a 32 x 32 grid ---------------------------------


def _rocks(sk, colours, seed, specks=None, speck_n=0):
    rng = random.Random(seed)
    for (cx, cy, r), c in zip([(11, 21, 8), (22, 22, 8), (16, 14, 7)], colours):
        pts = [(cx + r * math.cos(a) * rng.uniform(0.8, 1.1), cy + r * 0.85 * math.sin(a) * rng.uniform(0.8, 1.1))
               for a in [i * math.pi / 4 for i in range(8)]]
        sk.poly(pts, fill=c, outline=O, width=1.2)
        sk.poly([(cx - r * 0.5, cy - r * 0.3), (cx, cy - r * 0.7), (cx + r * 0.3, cy - r * 0.2)], fill=lerp(c, (255, 255, 255, 255), 0.35))
    for _ in range(speck_n):
        x, y = rng.uniform(7, 26), rng.uniform(10, 27)
        sk.ellipse((x - 1.6, y - 1.4, x + 1.6, y + 1.4), fill=specks, outline=O, width=0.4)


def res_ore(sk):
    _rocks(sk, [(120, 92, 80, 255), (104, 84, 76, 255), (138, 108, 92, 255)], 1, (176, 70, 34, 255), 7)


def res_iron(sk):
    for i, (x, y) in enumerate([(4, 20), (16, 20), (10, 12)]):
        sk.poly([(x, y + 8), (x + 12, y + 8), (x + 10, y), (x + 2, y)], fill=(150, 156, 168, 255), outline=O, width=1.2)
        sk.poly([(x + 2, y), (x + 10, y), (x + 9, y + 2), (x + 3, y + 2)], fill=(214, 220, 230, 255))


def res_weapons(sk):
    # a sword, point up, crossed with an axe; the blade and the axe's head are outlined so they
    # still read once the middle is washed light under the numbers
    sk.line([(26, 28), (9, 7)], O, 3.4)
    sk.line([(26, 28), (9, 7)], (150, 100, 52, 255), 2.2)
    sk.poly([(4, 5), (12, 3), (15, 9), (11, 13), (4, 12)], fill=(150, 158, 172, 255), outline=O, width=1.1)
    sk.poly([(5.5, 6), (11, 4.5), (12, 7), (6, 8)], fill=(214, 220, 230, 255))
    sk.poly([(7.5, 23.5), (24, 5), (27, 3), (25.5, 6.5), (9.5, 25.5)], fill=(176, 184, 198, 255), outline=O, width=1)
    sk.line([(7, 19), (14, 26)], O, 3.2)
    sk.line([(7, 19), (14, 26)], (210, 160, 60, 255), 2)
    sk.line([(4, 29), (8.5, 24.5)], O, 3.2)
    sk.line([(4, 29), (8.5, 24.5)], (120, 76, 34, 255), 2)


def res_grain(sk):
    for dx, tilt in [(-6, -0.35), (0, 0), (6, 0.35)]:
        bx, by = 16 + dx * 0.4, 29
        tx, ty = 16 + dx + tilt * 8, 6
        sk.line([(bx, by), (tx, ty + 8)], (150, 120, 40, 255), 1.4)
        for k in range(5):
            t = k / 5
            x, y = lerp((tx, ty + 12), (tx, ty), t)
            sk.ellipse((x - 3.2, y - 1.6, x - 0.2, y + 1.8), fill=(232, 186, 70, 255), outline=O, width=0.5)
            sk.ellipse((x + 0.2, y - 1.6, x + 3.2, y + 1.8), fill=(222, 174, 60, 255), outline=O, width=0.5)
    sk.rect((11, 20, 21, 23), fill=(170, 60, 40, 255), outline=O, width=0.8)


def res_flour(sk):
    # an open sack of linen with white flour heaped in its mouth and spilt before it
    sk.poly([(8, 28), (24, 28), (27, 16), (22, 8), (10, 8), (5, 16)], fill=(222, 200, 156, 255), outline=O, width=1.2)
    sk.ellipse((9, 3, 23, 11), fill=(252, 250, 244, 255), outline=O, width=1)
    sk.line([(10, 9), (22, 9)], (150, 110, 60, 255), 1.4)
    sk.line([(8, 26), (24, 26)], (176, 146, 100, 255), 0.8)
    sk.ellipse((2, 25, 12, 30.5), fill=(252, 250, 244, 255), outline=O, width=0.8)


def res_food(sk):
    sk.ellipse((3, 10, 29, 27), fill=(196, 128, 52, 255), outline=O, width=1.2)
    sk.ellipse((6, 11, 26, 20), fill=(222, 160, 76, 255))
    for x in (10, 16, 22):
        sk.line([(x - 2, 13), (x + 2, 19)], (150, 86, 30, 255), 1.3)


def res_fish(sk):
    sk.poly([(3, 16), (10, 9), (20, 9), (26, 14), (26, 18), (20, 23), (10, 23)], fill=(90, 140, 190, 255), outline=O, width=1.2)
    sk.poly([(25, 16), (31, 9), (31, 23)], fill=(70, 112, 160, 255), outline=O, width=1.2)
    sk.poly([(10, 10), (20, 10), (24, 14), (8, 14)], fill=(160, 200, 230, 255))
    sk.ellipse((7, 13, 10, 16), fill=(20, 20, 20, 255))
    sk.arc((11, 11, 19, 21), 300, 60, O, 0.8)


def res_meat(sk):
    sk.ellipse((4, 4, 22, 22), fill=(186, 70, 60, 255), outline=O, width=1.2)
    sk.ellipse((8, 8, 18, 18), fill=(222, 120, 104, 255))
    sk.line([(17, 17), (26, 26)], (240, 232, 214, 255), 4)
    sk.ellipse((24, 22, 30, 28), fill=(240, 232, 214, 255), outline=O, width=1)
    sk.ellipse((22, 25, 28, 31), fill=(240, 232, 214, 255), outline=O, width=1)


def res_game(sk):
    # a stag's head with antlers
    ant = (150, 110, 64, 255)
    for sgn in (-1, 1):
        x0 = 16 + sgn * 4
        sk.line([(x0, 12), (16 + sgn * 10, 3)], ant, 1.8)
        sk.line([(16 + sgn * 7, 7), (16 + sgn * 13, 7)], ant, 1.6)
        sk.line([(16 + sgn * 9, 4.5), (16 + sgn * 9, 1)], ant, 1.4)
        sk.poly([(16 + sgn * 5, 13), (16 + sgn * 12, 11), (16 + sgn * 7, 16)], fill=(150, 96, 50, 255), outline=O, width=0.8)
    sk.poly([(11, 13), (21, 13), (20, 22), (17.5, 29), (14.5, 29), (12, 22)], fill=(168, 112, 60, 255), outline=O, width=1.2)
    sk.ellipse((14, 25, 18, 29), fill=(40, 30, 26, 255))
    sk.ellipse((12.5, 16, 14.5, 18), fill=(10, 10, 10, 255))
    sk.ellipse((17.5, 16, 19.5, 18), fill=(10, 10, 10, 255))


def res_rough_stone(sk):
    _rocks(sk, [(150, 146, 138, 255), (128, 124, 118, 255), (168, 164, 154, 255)], 9)


def res_stone(sk):
    c, hi = (176, 170, 158, 255), (214, 208, 196, 255)
    for x, y, w in [(3, 20, 13), (16, 20, 13), (9, 11, 14)]:
        sk.rect((x, y, x + w, y + 8), fill=c, outline=O, width=1.1)
        sk.rect((x + 1, y + 1, x + w - 1, y + 2.5), fill=hi)


def res_logs(sk):
    for cx, cy in [(9, 22), (23, 22), (16, 12)]:
        sk.ellipse((cx - 6.5, cy - 6.5, cx + 6.5, cy + 6.5), fill=(206, 160, 100, 255), outline=(96, 58, 26, 255), width=1.6)
        sk.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), outline=(160, 110, 60, 255), width=0.8)
        sk.ellipse((cx - 1.5, cy - 1.5, cx + 1.5, cy + 1.5), fill=(150, 100, 50, 255))


def res_wood(sk):
    for i, y in enumerate([20, 13, 6]):
        x = 3 + (i % 2) * 2
        sk.poly([(x, y + 7), (x + 24, y + 7), (x + 26, y), (x + 2, y)], fill=(196, 140, 76, 255), outline=O, width=1.1)
        sk.line([(x + 5, y + 3.5), (x + 20, y + 3.5)], (150, 100, 50, 255), 0.7)


def res_gold_ore(sk):
    _rocks(sk, [(120, 108, 96, 255), (106, 96, 88, 255), (134, 120, 104, 255)], 13, (250, 204, 60, 255), 8)


def res_raw_gold(sk):
    rng = random.Random(14)
    for cx, cy, r in [(10, 22, 6), (21, 22, 6.5), (16, 13, 6), (25, 13, 3.5), (6, 13, 3.5)]:
        pts = [(cx + r * math.cos(a) * rng.uniform(0.75, 1.1), cy + r * math.sin(a) * rng.uniform(0.7, 1.0)) for a in [i * math.pi / 3.5 for i in range(7)]]
        sk.poly(pts, fill=(226, 176, 46, 255), outline=O, width=1.1)
        sk.ellipse((cx - r * 0.5, cy - r * 0.6, cx, cy - r * 0.1), fill=(255, 240, 160, 255))


def res_gold(sk):
    for i in range(5):
        y = 25 - i * 3.4
        sk.ellipse((5, y - 3, 21, y + 3), fill=(230, 184, 56, 255), outline=O, width=1)
    sk.ellipse((13, 12, 29, 28), fill=(240, 196, 64, 255), outline=O, width=1.2)
    sk.ellipse((16, 15, 26, 25), outline=(170, 120, 30, 255), width=1)


def res_raw_magic(sk):
    for x, h, w, c in [(9, 16, 5, (130, 80, 190, 255)), (22, 14, 5, (110, 70, 170, 255)), (16, 24, 6, (160, 100, 220, 255))]:
        sk.poly([(x - w, 28), (x - w, 28 - h + w), (x, 28 - h), (x + w, 28 - h + w), (x + w, 28)], fill=c, outline=O, width=1.1)
        sk.poly([(x - w * 0.4, 27), (x - w * 0.4, 28 - h + w), (x, 28 - h + 1)], fill=(220, 190, 255, 255))
    sk.rect((4, 27, 28, 30), fill=(110, 96, 86, 255), outline=O, width=0.8)


def res_magic(sk):
    star = []
    for i in range(10):
        r = 13 if i % 2 == 0 else 5.5
        a = -math.pi / 2 + i * math.pi / 5
        star.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    sk.ellipse((4, 4, 28, 28), fill=(120, 80, 200, 90))
    sk.poly(star, fill=(190, 150, 255, 255), outline=O, width=1.1)
    sk.ellipse((13, 13, 19, 19), fill=(255, 250, 220, 255))
    for x, y in [(5, 6), (27, 25), (26, 5)]:
        sk.line([(x - 2, y), (x + 2, y)], (255, 240, 180, 255), 1)
        sk.line([(x, y - 2), (x, y + 2)], (255, 240, 180, 255), 1)


def res_person(sk):
    sk.poly([(5, 31), (7, 21), (12, 18), (20, 18), (25, 21), (27, 31)], fill=(70, 104, 140, 255), outline=O, width=1.2)
    sk.ellipse((10, 4, 22, 17), fill=(238, 196, 150, 255), outline=O, width=1.2)
    sk.poly([(10, 9), (12, 3), (20, 3), (22, 9), (19, 6), (13, 6)], fill=(110, 70, 30, 255))
    sk.line([(16, 19), (16, 30)], (44, 70, 100, 255), 1)


RES = [res_ore, res_iron, res_weapons, res_grain, res_flour, res_food, res_fish, res_meat, res_game,
       res_rough_stone, res_stone, res_logs, res_wood, res_gold_ore, res_raw_gold, res_gold,
       res_raw_magic, res_magic, res_person]
assert len(RES) == 19


# The goods stand under numbers: the screens write black and bright-red costs and stocks centred
# on them, and the menu sets them beside their counts. So each good sits on a pale token, drawn a
# little smaller than the grid and washed light: its colours keep their hue, but every tone is
# lifted well above the digits' and the band where the digits fall (y 8..24) is lifted most.
TOKEN = (246, 236, 210, 255)
TOKEN_RIM = (176, 136, 84, 255)
TOKEN_INK = (120, 84, 50, 255)
GOODS_SHRINK = 0.86


class _TokenSketch(Sketch):
    """A Sketch that draws a good shrunk round the token's centre, with thinner lines."""

    def p(self, *xy):
        return [(16 + (v - 16) * GOODS_SHRINK) * self.s for v in xy]

    def pts(self, points):
        return [((16 + (x - 16) * GOODS_SHRINK) * self.s, (16 + (y - 16) * GOODS_SHRINK) * self.s) for x, y in points]

    def ellipse(self, box, fill=None, outline=None, width=0):
        super().ellipse(box, fill, outline, width * 0.9)

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        super().rect(box, fill, outline, width * 0.9, radius * GOODS_SHRINK)

    def poly(self, points, fill=None, outline=None, width=0):
        super().poly(points, fill, outline, width * 0.9)

    def line(self, points, fill, width):
        super().line(points, fill, width * GOODS_SHRINK)

    def arc(self, box, start, end, fill, width):
        super().arc(box, start, end, fill, width * 0.9)


def _band_mask(h, top, bottom, soft):
    """A grey column, 255 inside rows top..bottom and fading to 0 over soft rows outside."""
    col = Image.new("L", (1, h))
    for y in range(h):
        yc = y + 0.5
        d = max(top - yc, yc - bottom, 0)
        col.putpixel((0, y), int(255 * max(0.0, 1 - d / soft)))
    return col


def _wash(img):
    """Lift every tone of a good: luma into lo..255, colour kept but muted; lo is highest in
    the digits' band."""
    w, h = img.size
    a = img.getchannel("A")
    y, cb, cr = img.convert("RGB").convert("YCbCr").split()

    def lifted(lo, gamma, chroma):
        # a gamma curve lifts the fills more than the thin outlines, which keep the shapes
        ly = y.point(lambda v: int(lo + (255 - lo) * (v / 255) ** gamma))
        lc = [c.point(lambda v: int(128 + (v - 128) * chroma)) for c in (cb, cr)]
        return Image.merge("YCbCr", (ly, *lc)).convert("RGB")

    band = _band_mask(h, 9, 23, 3.5).resize((w, h))
    out = Image.composite(lifted(84, 0.6, 0.6), lifted(24, 0.8, 1.0), band)
    out.putalpha(a)
    return out


def _token():
    sk = Sketch(32, 32)
    sk.ellipse((0.6, 0.6, 31.4, 31.4), fill=TOKEN_RIM, outline=TOKEN_INK, width=0.8)
    sk.ellipse((2, 2, 30, 30), fill=TOKEN)
    # a faint light from the upper left, as on the other pictures
    sk.arc((2.6, 2.6, 29.4, 29.4), 160, 290, (255, 250, 236, 255), 1.2)
    return sk.done()


def goods_icon(i):
    good = _TokenSketch(32, 32)
    RES[i](good)
    img = _token()
    img.alpha_composite(_wash(good.done()))
    return shadowed(img)


# ---- dragons: egg to great dragon, each stage plainly larger ------------------------------------


def _egg(sk, cx, cy, h, crack=False):
    w = h * 0.74
    sk.ellipse((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), fill=(196, 210, 150, 255), outline=O, width=1.2)
    sk.ellipse((cx - w * 0.3, cy - h * 0.36, cx - w * 0.02, cy - h * 0.08), fill=(236, 244, 206, 255))
    for dx, dy in [(0.15, 0.1), (-0.2, 0.22), (0.05, 0.32), (0.22, -0.18)]:
        x, y = cx + dx * w, cy + dy * h
        sk.ellipse((x - 1.3, y - 1.1, x + 1.3, y + 1.1), fill=(110, 140, 70, 255))
    if crack:
        sk.line([(cx - w / 2 + 1, cy - 1), (cx - 2, cy + 2), (cx + 1, cy - 2), (cx + w / 2 - 1, cy + 1)], O, 1.1)


def _dragon(sk, stage):
    # body proportions grow with the stage; the picture's base line is y = 30
    size = [0, 0, 15, 19, 23, 26, 29, 31.5][stage]
    k = size / 32
    body = lerp((110, 160, 80), (170, 40, 30), (stage - 2) / 5) + (255,)
    belly = lerp((220, 220, 140), (240, 190, 90), (stage - 2) / 5) + (255,)
    wing = lerp((90, 120, 70), (120, 30, 26), (stage - 2) / 5) + (255,)
    ox, oy = 16 - 16 * k, 31 - 30 * k

    def P(x, y):
        return (ox + x * k, oy + y * k)

    spread = [0, 0, 0.2, 0.35, 0.55, 0.75, 0.9, 1.0][stage]
    if spread:
        tip = (10 - 10 * spread, 16 - 14 * spread)
        sk.poly([P(15, 16), P(*tip), P(6, 9 + 6 * (1 - spread)), P(9, 15), P(12, 17)], fill=wing, outline=O, width=1)
        sk.poly([P(17, 15), P(*(tip[0] + 20 * spread + 6, tip[1] - 2)), P(26, 12 - 6 * spread + 4), P(21, 16)], fill=wing, outline=O, width=1)
    # tail
    sk.line([P(10, 24), P(4, 27), P(1, 24)], body, 3.2 * k + 0.8)
    sk.poly([P(0, 21), P(3, 24), P(0, 26)], fill=body)
    # body and legs
    sk.ellipse((*P(6, 17), *P(22, 29)), fill=body, outline=O, width=1)
    sk.ellipse((*P(10, 22), *P(20, 29)), fill=belly)
    for x in (8, 17):
        sk.rect((*P(x, 25), *P(x + 3.5, 30)), fill=body, outline=O, width=0.7)
    # neck and head
    sk.line([P(18, 20), P(22, 13), P(25, 9)], body, 4.2 * k + 0.8)
    sk.ellipse((*P(21, 4), *P(30, 11.5)), fill=body, outline=O, width=1)
    sk.poly([P(27, 6.5), P(32, 8), P(32, 10.5), P(27, 11)], fill=body, outline=O, width=0.7)
    sk.poly([P(22, 5), P(20, 0.5), P(24.5, 4)], fill=belly, outline=O, width=0.6)
    sk.ellipse((*P(25.3, 5.6), *P(27.3, 7.6)), fill=(250, 220, 40, 255))
    # spines along the back
    for i in range(3 + stage // 2):
        t = i / (3 + stage // 2)
        x, y = lerp((9, 18), (20, 13), t)
        sk.poly([P(x - 1, y + 0.6), P(x + 0.5, y - 2.5), P(x + 1.5, y + 0.6)], fill=belly)
    if stage == 7:
        sk.poly([P(31, 9), P(32, 6), P(32, 12)], fill=(255, 170, 40, 255))
        sk.ellipse((*P(22.5, 1.5), *P(24, 3.5)), fill=GOLD + (255,))


def dragon_picture(stage):
    sk = Sketch(32, 32)
    if stage == 0:
        _egg(sk, 16, 20, 20)
    elif stage == 1:
        _egg(sk, 14, 21, 18, crack=True)
        # a tiny head peeping out of the shell
        sk.ellipse((15, 7, 24, 14), fill=(120, 170, 90, 255), outline=O, width=1)
        sk.ellipse((19.5, 8.7, 21.3, 10.5), fill=(250, 220, 40, 255))
        sk.poly([(9, 14), (11, 10), (13, 13), (15, 9.5), (17, 13), (19, 10.5), (20, 14)], fill=(226, 236, 196, 255), outline=O, width=0.8)
    else:
        _dragon(sk, stage)
    return shadowed(_finish(sk))


# ---- guild shields ------------------------------------------------------------------------------

GUILD_FIELDS = [(120, 110, 104), (196, 150, 50), (70, 110, 160), (150, 146, 136),
                (170, 80, 50), (70, 120, 60), (150, 40, 40), (90, 60, 150)]


def _g_mine(sk):
    sk.line([(10, 28), (26, 10)], (120, 80, 40, 255), 2.4)
    sk.poly([(19, 7), (30, 12), (27, 14), (20, 10)], fill=(190, 196, 206, 255), outline=O, width=0.8)
    sk.line([(28, 28), (12, 10)], (120, 80, 40, 255), 2.4)
    sk.rect((8, 7, 16, 13), fill=(170, 176, 186, 255), outline=O, width=0.8)


def _g_farm(sk):
    for dx in (-4, 0, 4):
        sk.line([(19 + dx * 0.3, 30), (19 + dx, 8)], (150, 110, 30, 255), 1.2)
        for k in range(4):
            y = 9 + k * 3
            sk.ellipse((19 + dx - 2.6, y - 1.4, 19 + dx, y + 1.5), fill=(250, 214, 100, 255), outline=O, width=0.4)
            sk.ellipse((19 + dx, y - 1.4, 19 + dx + 2.6, y + 1.5), fill=(240, 200, 90, 255), outline=O, width=0.4)
    sk.rect((14, 21, 24, 23.5), fill=(170, 60, 40, 255), outline=O, width=0.6)


def _g_food(sk):
    sk.poly([(8, 14), (14, 9), (24, 9), (28, 13), (28, 15), (24, 19), (14, 19)], fill=(180, 210, 230, 255), outline=O, width=1)
    sk.poly([(27, 14), (32, 9), (32, 19)], fill=(160, 190, 214, 255), outline=O, width=1)
    sk.ellipse((11, 12, 13.5, 14.5), fill=(20, 20, 20, 255))
    sk.ellipse((9, 20, 29, 31), fill=(90, 80, 74, 255), outline=O, width=1)
    sk.rect((9, 20, 29, 24), fill=(120, 110, 100, 255), outline=O, width=0.8)


def _g_stone(sk):
    sk.rect((9, 18, 29, 29), fill=(210, 204, 192, 255), outline=O, width=1)
    sk.line([(9, 23.5), (29, 23.5)], O, 0.7)
    sk.line([(19, 18), (19, 23.5)], O, 0.7)
    sk.line([(14, 23.5), (14, 29)], O, 0.7)
    sk.line([(24, 23.5), (24, 29)], O, 0.7)
    sk.line([(14, 16), (24, 6)], (200, 200, 210, 255), 2)
    sk.rect((23, 4, 28, 9), fill=(140, 90, 40, 255), outline=O, width=0.7)


def _g_mason(sk):
    sk.poly([(8, 22), (30, 22), (26, 28), (12, 28)], fill=(120, 70, 30, 255), outline=O, width=1)
    sk.line([(19, 22), (19, 6)], (110, 70, 30, 255), 1.4)
    sk.poly([(20, 7), (29, 19), (20, 19)], fill=(240, 232, 210, 255), outline=O, width=0.8)
    sk.poly([(18, 9), (11, 19), (18, 19)], fill=(226, 216, 190, 255), outline=O, width=0.8)


def _g_wood(sk):
    sk.poly([(19, 4), (28, 18), (23, 18), (29, 26), (9, 26), (15, 18), (10, 18)], fill=(230, 240, 200, 255), outline=O, width=1)
    sk.rect((17.5, 26, 20.5, 31), fill=(130, 84, 40, 255), outline=O, width=0.6)
    sk.line([(6, 30), (14, 20)], (130, 84, 40, 255), 1.6)
    sk.poly([(11, 19), (16, 18), (15, 23)], fill=(200, 204, 214, 255), outline=O, width=0.6)


def _g_gold(sk):
    sk.ellipse((11, 8, 27, 24), outline=(255, 220, 90, 255), width=3)
    sk.ellipse((11, 8, 27, 24), outline=O, width=0.6)
    sk.poly([(15, 8), (19, 3), (23, 8), (19, 11)], fill=(170, 220, 255, 255), outline=O, width=0.7)
    sk.ellipse((13, 23, 25, 30), fill=(250, 210, 80, 255), outline=O, width=0.8)


def _g_magic(sk):
    sk.line([(12, 30), (22, 8)], (120, 80, 40, 255), 1.8)
    star = [(23 + (7 if i % 2 == 0 else 3) * math.cos(-math.pi / 2 + i * math.pi / 5),
             8 + (7 if i % 2 == 0 else 3) * math.sin(-math.pi / 2 + i * math.pi / 5)) for i in range(10)]
    sk.poly(star, fill=(255, 240, 150, 255), outline=O, width=0.8)
    sk.arc((7, 12, 17, 22), 200, 340, (230, 230, 255, 255), 0.8)
    sk.ellipse((27, 20, 29, 22), fill=(255, 250, 220, 255))
    sk.ellipse((9, 8, 11, 10), fill=(255, 250, 220, 255))


GUILD_SIGNS = [_g_mine, _g_farm, _g_food, _g_stone, _g_mason, _g_wood, _g_gold, _g_magic]


def guild_picture(i):
    """A heraldic shield 40 x 38 with its guild's tools."""
    sk = Sketch(40, 38)
    field = GUILD_FIELDS[i] + (255,)
    shield = [(3, 2), (37, 2), (37, 18), (33, 28), (20, 36.5), (7, 28), (3, 18)]
    sk.poly(shield, fill=(200, 160, 70, 255))
    inner = [(5.5, 4.5), (34.5, 4.5), (34.5, 18), (31, 26.5), (20, 34), (9, 26.5), (5.5, 18)]
    sk.poly(inner, fill=field)
    sk.poly([(5.5, 4.5), (34.5, 4.5), (34.5, 9), (5.5, 9)], fill=lerp(field, (255, 255, 255, 255), 0.25))
    sk.line(shield + [shield[0]], O, 1.1)
    # the tools stand on the shield, drawn in a 38-wide grid shifted into it
    tools = Sketch(38, 34)
    GUILD_SIGNS[i](tools)
    t = outlined(tools.done(), O, 1)
    img = sk.done()
    img.alpha_composite(t.resize((30, 27), Image.LANCZOS), (5, 4))
    return shadowed(img)


# ---- buttons -----------------------------------------------------------------------------------

BRONZE = (150, 96, 40)
BRONZE_HI = (226, 180, 100)


def _plate(w, h, lit, round_=False, face=(126, 40, 30)):
    """The button body: a bevelled plate with a metal rim; the lit twin glows."""
    sk = Sketch(w, h)
    rim = (250, 214, 110, 255) if lit else BRONZE + (255,)
    rim_hi = (255, 246, 200, 255) if lit else BRONZE_HI + (255,)
    body = lerp(face, (255, 232, 170), 0.32) + (255,) if lit else face + (255,)
    body_hi = lerp(body, (255, 255, 255, 255), 0.28)
    m = 1.5
    r = min(w, h) / 2 - m if round_ else min(6, h / 3)
    if round_:
        sk.ellipse((m, m, w - m, h - m), fill=rim, outline=O, width=1)
        sk.ellipse((m + 2, m + 2, w - m - 2, h - m - 2), fill=body)
        sk.arc((m + 3, m + 3, w - m - 3, h - m - 3), 180, 300, body_hi, 1.6)
        sk.arc((m + 0.5, m + 0.5, w - m - 0.5, h - m - 0.5), 190, 290, rim_hi, 1)
    else:
        sk.rect((m, m, w - m, h - m), fill=rim, outline=O, width=1, radius=r)
        sk.rect((m + 2, m + 2, w - m - 2, h - m - 2), fill=body, radius=max(1, r - 2))
        sk.rect((m + 3, m + 2.5, w - m - 3, m + 2.5 + (h - 2 * m) * 0.28), fill=body_hi, radius=max(1, r - 3))
    return sk


def _lit(img, lit):
    if not lit:
        return shadowed(img)
    return glow(brighten(img, 1.12, 10), (255, 230, 120), 1.4, 2.0)


def _draw_sym(sk, sym, cx, cy, s, colour):
    """One small symbol centred at (cx, cy), s pixels tall."""
    c = colour + (255,)
    if sym == "person":
        sk.ellipse((cx - s * 0.18, cy - s * 0.5, cx + s * 0.18, cy - s * 0.14), fill=c, outline=O, width=0.6)
        sk.poly([(cx - s * 0.32, cy + s * 0.5), (cx - s * 0.24, cy - s * 0.08), (cx + s * 0.24, cy - s * 0.08), (cx + s * 0.32, cy + s * 0.5)], fill=c, outline=O, width=0.6)
    elif sym == "house":
        sk.poly([(cx - s * 0.45, cy), (cx, cy - s * 0.5), (cx + s * 0.45, cy)], fill=(200, 70, 50, 255), outline=O, width=0.7)
        sk.rect((cx - s * 0.35, cy, cx + s * 0.35, cy + s * 0.5), fill=c, outline=O, width=0.7)
        sk.rect((cx - s * 0.08, cy + s * 0.2, cx + s * 0.08, cy + s * 0.5), fill=(100, 60, 30, 255))
    elif sym == "hammer":
        sk.line([(cx - s * 0.35, cy + s * 0.45), (cx + s * 0.2, cy - s * 0.15)], (120, 80, 40, 255), s * 0.13)
        sk.poly([(cx - s * 0.05, cy - s * 0.45), (cx + s * 0.45, cy + s * 0.05), (cx + s * 0.3, cy + s * 0.2), (cx - s * 0.2, cy - s * 0.3)], fill=c, outline=O, width=0.6)
    elif sym == "sword":
        sk.line([(cx - s * 0.38, cy + s * 0.38), (cx + s * 0.42, cy - s * 0.42)], c, s * 0.13)
        sk.line([(cx - s * 0.38, cy + s * 0.0), (cx + s * 0.0, cy + s * 0.38)], (230, 190, 80, 255), s * 0.12)
        sk.line([(cx - s * 0.5, cy + s * 0.5), (cx - s * 0.3, cy + s * 0.3)], (120, 80, 40, 255), s * 0.14)
    elif sym == "mask":
        # a thief's hooded face with a dark eye mask
        sk.ellipse((cx - s * 0.42, cy - s * 0.5, cx + s * 0.42, cy + s * 0.5), fill=(60, 50, 56, 255), outline=O, width=0.5)
        sk.ellipse((cx - s * 0.3, cy - s * 0.32, cx + s * 0.3, cy + s * 0.42), fill=(236, 200, 160, 255))
        sk.rect((cx - s * 0.36, cy - s * 0.16, cx + s * 0.36, cy + s * 0.08), fill=(20, 18, 20, 255))
        sk.ellipse((cx - s * 0.24, cy - s * 0.1, cx - s * 0.06, cy + s * 0.04), fill=c)
        sk.ellipse((cx + s * 0.06, cy - s * 0.1, cx + s * 0.24, cy + s * 0.04), fill=c)
    elif sym == "star":
        pts = [(cx + (s * 0.5 if i % 2 == 0 else s * 0.2) * math.cos(-math.pi / 2 + i * math.pi / 5),
                cy + (s * 0.5 if i % 2 == 0 else s * 0.2) * math.sin(-math.pi / 2 + i * math.pi / 5)) for i in range(10)]
        sk.poly(pts, fill=c, outline=O, width=0.6)
    elif sym == "helmet":
        sk.poly([(cx - s * 0.35, cy + s * 0.45), (cx - s * 0.38, cy - s * 0.1), (cx, cy - s * 0.45), (cx + s * 0.38, cy - s * 0.1), (cx + s * 0.35, cy + s * 0.45)], fill=c, outline=O, width=0.6)
        sk.rect((cx - s * 0.28, cy - s * 0.02, cx + s * 0.28, cy + s * 0.1), fill=(40, 30, 30, 255))
        sk.line([(cx, cy + s * 0.12), (cx, cy + s * 0.42)], (40, 30, 30, 255), s * 0.08)
    elif sym == "swords":
        for sg in (-1, 1):
            sk.line([(cx - sg * s * 0.45, cy + s * 0.45), (cx + sg * s * 0.45, cy - s * 0.45)], c, s * 0.12)
            sk.line([(cx - sg * s * 0.38, cy + s * 0.12), (cx - sg * s * 0.12, cy + s * 0.38)], (230, 190, 80, 255), s * 0.1)
    elif sym == "ship":
        sk.poly([(cx - s * 0.55, cy + s * 0.15), (cx + s * 0.55, cy + s * 0.15), (cx + s * 0.35, cy + s * 0.45), (cx - s * 0.35, cy + s * 0.45)], fill=(120, 72, 36, 255), outline=O, width=0.6)
        sk.line([(cx, cy + s * 0.15), (cx, cy - s * 0.5)], (90, 56, 28, 255), s * 0.08)
        sk.poly([(cx + s * 0.04, cy - s * 0.45), (cx + s * 0.42, cy + s * 0.05), (cx + s * 0.04, cy + s * 0.05)], fill=c, outline=O, width=0.5)
        sk.poly([(cx - s * 0.04, cy - s * 0.3), (cx - s * 0.36, cy + s * 0.05), (cx - s * 0.04, cy + s * 0.05)], fill=c, outline=O, width=0.5)


def symbol_button(w, h, sym, multi, lit, face=(126, 40, 30), colour=(244, 232, 204)):
    """A plate with one symbol (the single button) or three (the bulk button)."""
    sk = _plate(w, h, lit, face=face)
    colour = (255, 250, 220) if lit else colour
    if multi:
        s = h * 0.56
        for i, dx in enumerate((-0.28, 0.28, 0.0)):
            _draw_sym(sk, sym, w / 2 + dx * w * 0.8 * (0.9 if w > h else 0.6), h / 2 + (0.06 * h if i == 2 else -0.02 * h), s, colour)
    else:
        _draw_sym(sk, sym, w / 2, h / 2, h * 0.62, colour)
    return _lit(sk.done(), lit)


def square_button(w, h, sym, multi, lit, face=(126, 40, 30)):
    """The square buttons of the people, buildings and army screens."""
    sk = _plate(w, h, lit, face=face)
    colour = (255, 250, 220) if lit else (244, 232, 204)
    if multi:
        s = h * 0.42
        for cx, cy in [(w * 0.32, h * 0.38), (w * 0.68, h * 0.38), (w * 0.5, h * 0.64)]:
            _draw_sym(sk, sym, cx, cy, s, colour)
    else:
        _draw_sym(sk, sym, w / 2, h / 2, h * 0.62, colour)
    return _lit(sk.done(), lit)


def plus_minus(plus, lit):
    sk = Sketch(16, 16)
    rim = (250, 214, 110, 255) if lit else BRONZE + (255,)
    body = (210, 70, 50, 255) if lit else (126, 40, 30, 255)
    sk.ellipse((0.5, 0.5, 15.5, 15.5), fill=rim, outline=O, width=0.8)
    sk.ellipse((2.2, 2.2, 13.8, 13.8), fill=body)
    c = (255, 250, 220, 255)
    sk.line([(4.5, 8), (11.5, 8)], c, 2.2)
    if plus:
        sk.line([(8, 4.5), (8, 11.5)], c, 2.2)
    return sk.done()


def casted_mark(w, h):
    """A spent spell: a dim plate with a wax seal."""
    sk = _plate(w, h, False, face=(90, 84, 96))
    sk.ellipse((w / 2 - h * 0.36, h * 0.14, w / 2 + h * 0.36, h * 0.86), fill=(170, 30, 30, 255), outline=O, width=0.8)
    sk.line([(w / 2 - h * 0.18, h * 0.5), (w / 2 - h * 0.02, h * 0.66), (w / 2 + h * 0.22, h * 0.32)], (255, 230, 180, 255), 1.5)
    return shadowed(sk.done())


def flag(w, h, light):
    sk = Sketch(w, h)
    sk.line([(8, 2), (8, h - 1.5)], (110, 70, 36, 255), 2)
    sk.ellipse((6.3, 0.5, 9.7, 3.5), fill=GOLD + (255,), outline=O, width=0.5)
    cloth = (246, 236, 200, 255) if light else (40, 34, 40, 255)
    pts = [(9, 3)]
    for i in range(9):
        x = 9 + (w - 11) * i / 8
        pts.append((x, 3 + 1.6 * math.sin(i * 0.9)))
    for i in range(8, -1, -1):
        x = 9 + (w - 11) * i / 8
        pts.append((x, h * 0.62 + 1.6 * math.sin(i * 0.9)))
    sk.poly(pts, fill=cloth, outline=O, width=0.8)
    emblem = (200, 40, 30, 255) if light else (120, 110, 120, 255)
    cx, cy = 9 + (w - 11) / 2, h * 0.33
    sk.poly([(cx - 5, cy - 4), (cx + 5, cy - 4), (cx + 5, cy + 1), (cx, cy + 5), (cx - 5, cy + 1)], fill=emblem, outline=O, width=0.5)
    return shadowed(sk.done())


def dragon_switch(on, lit):
    """The dragon growth switch: a round plate with a dragon's head, green and lit when growing."""
    face = (40, 120, 50) if on else (96, 90, 86)
    sk = _plate(32, 32, lit, round_=True, face=face)
    head = (236, 232, 180, 255) if on else (190, 186, 176, 255)
    sk.poly([(8, 22), (12, 11), (18, 8), (25, 11), (26, 15), (20, 16), (16, 22)], fill=head, outline=O, width=0.9)
    sk.ellipse((18.5, 10.3, 21, 12.8), fill=(240, 60, 30, 255) if on else (60, 60, 60, 255))
    sk.poly([(13, 10), (12, 4), (16, 8.5)], fill=head, outline=O, width=0.6)
    if on:
        sk.poly([(22, 28), (26, 22), (30, 28)], fill=(255, 240, 140, 255), outline=O, width=0.6)
    else:
        sk.rect((21, 25, 30, 28), fill=(60, 56, 54, 255), outline=O, width=0.5)
    return _lit(sk.done(), lit)


def end_turn_button(lit):
    """A round sundial seal. The disc sits in the upper part of the 128 x 128 picture, inside the
    64-pixel click circle, so the picture's lower rows stay clear for the goods row beneath."""
    w = h = 128
    sk = Sketch(w, h, 3)
    cx, cy, r = 64, 52, 51
    rim = (250, 214, 110, 255) if lit else (168, 116, 52, 255)
    sk.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rim, outline=O, width=1.5)
    for i in range(24):
        a = i * math.pi / 12
        x, y = cx + (r - 3) * math.cos(a), cy + (r - 3) * math.sin(a)
        sk.ellipse((x - 1.6, y - 1.6, x + 1.6, y + 1.6), fill=(255, 240, 190, 255) if lit else (120, 80, 34, 255))
    face = (250, 236, 196, 255) if lit else (226, 206, 160, 255)
    sk.ellipse((cx - r + 7, cy - r + 7, cx + r - 7, cy + r - 7), fill=face, outline=O, width=1)
    # hour lines and numerals of the dial
    for i, num in enumerate(["VI", "VIII", "X", "XII", "II", "IIII", "VI"]):
        a = math.pi + i * math.pi / 6
        x0, y0 = cx + 12 * math.cos(a), cy + 10 + 12 * math.sin(a)
        x1, y1 = cx + 34 * math.cos(a), cy + 10 + 34 * math.sin(a)
        sk.line([(x0, y0), (x1, y1)], (120, 80, 40, 255), 1)
        tx, ty = cx + 39 * math.cos(a), cy + 10 + 39 * math.sin(a)
        sk.text((tx, ty), num, 7, (110, 40, 24, 255))
    # the gnomon and its shadow, and a sun above
    sk.poly([(cx, cy + 10), (cx + 3, cy + 10), (cx + 3, cy - 18)], fill=(120, 84, 40, 255), outline=O, width=0.8)
    sk.line([(cx + 2, cy + 10), (cx + 24, cy + 22)], (90, 60, 30, 150), 2.2)
    sun = (255, 200, 60, 255) if lit else (226, 160, 50, 255)
    for i in range(12):
        a = i * math.pi / 6
        sk.line([(cx + 9 * math.cos(a), cy - 28 + 9 * math.sin(a)), (cx + 13 * math.cos(a), cy - 28 + 13 * math.sin(a))], sun, 1.3)
    sk.ellipse((cx - 7, cy - 35, cx + 7, cy - 21), fill=sun, outline=O, width=0.7)
    img = sk.done()
    if lit:
        img = glow(img, (255, 226, 110), 4, 1.8)
    else:
        img = shadowed(img, (2, 2), 2, 120)
    return img


def check_mark():
    sk = Sketch(32, 32)
    sk.line([(6, 17), (13, 25), (27, 6)], (250, 240, 200, 255), 6.5)
    sk.line([(6, 17), (13, 25), (27, 6)], (190, 20, 20, 255), 4)
    return sk.done()


def white_grid():
    """Hover frame: a white border with a fine lattice, so the picture beneath still shows."""
    img = layer(32, 32)
    d = ImageDraw.Draw(img)
    for x in range(0, 32, 4):
        d.line((x, 0, x, 31), fill=(255, 255, 255, 255))
        d.line((0, x, 31, x), fill=(255, 255, 255, 255))
    d.rectangle((0, 0, 31, 31), outline=(255, 255, 255, 255), width=2)
    return img


def black_grid():
    """Shading: every other pixel black, a half-tone veil a GIF can carry."""
    img = layer(32, 32)
    px = img.load()
    for y in range(32):
        for x in range(32):
            if (x + y) % 2 == 0:
                px[x, y] = (0, 0, 0, 255)
    return img


def window_icon():
    img = Image.new("RGB", (32, 32), (120, 30, 24))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, 31, 31), outline=GOLD, width=2)
    dragon = dragon_picture(7)
    img.paste(dragon, (0, 0), dragon)
    return img


def logo():
    """The title of the main menu: "Kesh" in gold uncials with a small dragon. Its subtitle is the game's
    to draw, in the language of the game."""
    w, h = 420, 124
    sk = Sketch(w, h, 2)
    sk.text((14, 60), "Kesh", 100, (220, 170, 60, 255), anchor="lm", bold=True, stroke=3, stroke_fill=(70, 20, 12, 255))
    img = sk.done()
    # a flourish line under the name and the great dragon beside it
    d = Sketch(w, h, 2)
    d.line([(30, 96), (120, 92), (220, 96), (300, 92)], (120, 30, 20, 255), 2)
    img = Image.alpha_composite(d.done(), img)
    import scenes  # the large dragon lives with the scenes
    img.alpha_composite(scenes.big_dragon(116), (w - 120, 2))
    return shadowed(img, (2, 2), 2, 120)
