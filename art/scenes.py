# SPDX-License-Identifier: GPL-3.0-or-later
"""Large pictures: the realm landscape with its building overlays, the screen backgrounds,
the loading pictures and the end-of-game scenes."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import icons
from paint import (GOLD, PARCHMENT, Sketch, fractal, gradient, layer, lerp, noise, parchment, radial,
                   stretch, tint, vignette)

W, H = 768, 512
O = (44, 26, 14, 255)

# Where the realm picture stays calm: the game menu's texts, the end-turn seal and the goods rows.
GROUND_BOTTOM = 372  # the goods rows begin below this line


# ---- the landscape ----------------------------------------------------------------------------

KESH_PEAK = (125, 54)  # below the title line
COAST = [(452, 372), (446, 330), (462, 296), (492, 272), (540, 258), (600, 246), (660, 236), (768, 230)]


def big_dragon(size, stage=7):
    sk = Sketch(32, 32, max(4, size // 16))
    icons._dragon(sk, stage)
    img = icons.outlined(sk.img.resize((size, size), Image.LANCZOS), O, max(1, size // 90))
    return img


def _mountain_poly():
    return [(-10, 262), (10, 210), (40, 150), (70, 100), (100, 72), KESH_PEAK, (150, 72), (172, 92),
            (196, 110), (228, 150), (262, 196), (300, 250), (320, 262)]


def landscape(seed=5):
    rng = random.Random(seed)
    img = gradient(W, H, (250, 240, 212), (238, 222, 186))
    # soft clouds in the warm sky
    clouds = stretch(fractal(W, 200, seed + 1, (160, 80, 30)), 110, 200)
    cl = Image.new("RGB", (W, 200), (255, 250, 236))
    img.paste(cl, (0, 0), clouds.point(lambda v: v * 110 // 255))
    d = ImageDraw.Draw(img)
    # the far hills, pale with distance
    far = [(0, 214)]
    for x in range(0, W + 24, 24):
        far.append((x, 200 + 10 * math.sin(x / 70.0) + rng.uniform(-3, 3)))
    far.append((W, 262))
    far.append((0, 262))
    d.polygon(far, fill=(196, 198, 186))
    # sea on the right, its horizon at the coast line
    sea = gradient(W, H, (172, 200, 200), (120, 160, 168))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).polygon(COAST + [(W, GROUND_BOTTOM + 20), (440, GROUND_BOTTOM + 20)], fill=255)
    ImageDraw.Draw(mask).rectangle((470, 222, W, 250), fill=255)
    img.paste(sea, (0, 0), mask)
    waves = stretch(noise(W, H, 6, seed + 3), 120, 220)
    shine = Image.new("RGB", (W, H), (214, 232, 226))
    img.paste(shine, (0, 0), ImageChops.multiply(mask, waves.point(lambda v: v * 60 // 255)))
    # meadows: the land left of the coast
    land = Image.new("L", (W, H), 0)
    ImageDraw.Draw(land).polygon([(0, 240), (200, 236), (320, 232), (420, 236), (500, 244), (560, 254)] + COAST[1::-1] + [(452, GROUND_BOTTOM + 10), (0, GROUND_BOTTOM + 10)], fill=255)
    ImageDraw.Draw(land).polygon(COAST + [(440, 390), (0, 390), (0, 240)], fill=255)
    land = ImageChops.subtract(land, mask)
    grass = tint(stretch(fractal(W, H, seed + 4, (64, 24, 8, 3)), 70, 190), (128, 150, 82), (186, 196, 120))
    img.paste(grass, (0, 0), land)
    d = ImageDraw.Draw(img)
    # the sandy shore
    d.line(COAST, fill=(226, 206, 150), width=6)
    # the castle hill
    hill = Image.new("L", (W, H), 0)
    ImageDraw.Draw(hill).ellipse((236, 178, 470, 320), fill=255)
    hill = hill.filter(ImageFilter.GaussianBlur(6))
    img.paste(tint(stretch(fractal(W, H, seed + 5, (40, 16, 5)), 70, 190), (112, 136, 70), (168, 178, 104)), (0, 0), hill)
    # the Kesh mountain with its snow
    mnt = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mnt).polygon(_mountain_poly(), fill=255)
    rock = tint(stretch(fractal(W, H, seed + 6, (30, 12, 4)), 60, 200), (92, 84, 78), (168, 156, 140))
    shade = gradient(W, H, (255, 255, 255), (210, 200, 190))
    rock = ImageChops.multiply(rock, shade)
    img.paste(rock, (0, 0), mnt)
    d = ImageDraw.Draw(img)
    d.polygon([KESH_PEAK, (150, 72), (166, 88), (156, 86), (146, 96), (126, 84), (110, 94), (100, 72)], fill=(244, 242, 236))
    # ridges on the mountain, lit from the left
    for a, b in [((128, 88), (150, 160)), ((100, 60), (60, 200)), ((172, 86), (230, 220)), ((70, 100), (30, 210))]:
        d.line([a, b], fill=(120, 110, 100), width=2)
    # tufts and bushes scattered on the meadows, away from the building sites' centres
    for _ in range(140):
        x, y = rng.uniform(0, 440), rng.uniform(250, GROUND_BOTTOM - 4)
        if land.getpixel((int(x), int(y))) and not mnt.getpixel((int(x), int(y))):
            c = lerp((92, 120, 60), (130, 150, 80), rng.random())
            d.ellipse((x - 3, y - 2, x + 3, y + 2), fill=c)
    # the parchment band for the goods rows
    band = parchment(W, H - GROUND_BOTTOM, seed + 8, edge=0.3)
    fade = gradient(1, H - GROUND_BOTTOM, (0, 0, 0), (255, 255, 255)).convert("L").resize((W, H - GROUND_BOTTOM))
    fade = fade.point(lambda v: min(255, v * 6))
    img.paste(band, (0, GROUND_BOTTOM), fade)
    d = ImageDraw.Draw(img)
    d.line((0, GROUND_BOTTOM + 4, W, GROUND_BOTTOM + 4), fill=(120, 40, 24), width=2)
    d.line((0, GROUND_BOTTOM + 8, W, GROUND_BOTTOM + 8), fill=(190, 150, 80), width=1)
    return vignette(img, 0.25, seed)


# ---- building overlays ------------------------------------------------------------------------


def _house(sk, x, y, s, rng, big=False):
    wall = rng.choice([(236, 222, 190), (226, 208, 176), (214, 200, 170)]) + (255,)
    roof = rng.choice([(160, 60, 40), (140, 80, 40), (176, 140, 70)]) + (255,)
    w, h = 12 * s, 8 * s
    sk.rect((x - w / 2, y - h, x + w / 2, y), fill=wall, outline=O, width=0.7)
    sk.poly([(x - w / 2 - 1.5, y - h), (x, y - h - 7 * s), (x + w / 2 + 1.5, y - h)], fill=roof, outline=O, width=0.7)
    sk.rect((x - 1.2 * s, y - 4 * s, x + 1.2 * s, y), fill=(100, 60, 30, 255))
    sk.rect((x + 2.4 * s, y - 6 * s, x + 4.4 * s, y - 4 * s), fill=(250, 220, 120, 255))
    if big:
        sk.rect((x - w / 2 - 5 * s, y - h - 10 * s, x - w / 2, y), fill=wall, outline=O, width=0.7)
        sk.poly([(x - w / 2 - 5.8 * s, y - h - 10 * s), (x - w / 2 - 2.5 * s, y - h - 17 * s), (x - w / 2 + 0.8 * s, y - h - 10 * s)], fill=roof, outline=O, width=0.7)


def _sites(seed, n, box, min_gap):
    rng = random.Random(seed)
    pts = []
    tries = 0
    x0, y0, x1, y1 = box
    while len(pts) < n and tries < 5000:
        tries += 1
        p = (rng.uniform(x0, x1), rng.uniform(y0, y1))
        if all((p[0] - q[0]) ** 2 + ((p[1] - q[1]) * 1.6) ** 2 > min_gap ** 2 for q in pts):
            pts.append(p)
    return pts


HOUSES_AT = [0, 3, 7, 12, 18, 25, 33, 42]
HOUSE_SITES = _sites(11, 42, (28, 282, 290, 362), 17)
WORKS_AT = [0, 1, 2, 4, 6, 8, 11, 14]
WORK_SITES = _sites(12, 14, (306, 300, 432, 362), 22)


def _houses(sk, stage):
    rng = random.Random(20)
    items = [(x, y, rng.random()) for x, y in HOUSE_SITES[: HOUSES_AT[stage]]]
    for i, (x, y, r) in enumerate(sorted(items, key=lambda t: t[1])):
        _house(sk, x, y, 0.9 + 0.3 * r, random.Random(int(x * 7 + y)), big=(r > 0.85 and stage >= 4))
    if stage >= 5:
        # the village church grows with the village
        x, y = 150, 300
        sk.rect((x - 9, y - 16, x + 9, y), fill=(226, 220, 206, 255), outline=O, width=0.7)
        sk.poly([(x - 11, y - 16), (x, y - 24), (x + 11, y - 16)], fill=(110, 90, 90, 255), outline=O, width=0.7)
        sk.rect((x - 3, y - 36, x + 3, y - 16), fill=(226, 220, 206, 255), outline=O, width=0.7)
        sk.poly([(x - 4, y - 36), (x, y - 48), (x + 4, y - 36)], fill=(110, 90, 90, 255), outline=O, width=0.7)
        sk.rect((x - 1.5, y - 8, x + 1.5, y), fill=(90, 50, 30, 255))


def _workshop(sk, x, y, kind, big):
    s = 1.25 if big else 1.0
    wall = (196, 170, 130, 255) if kind % 2 else (176, 160, 140, 255)
    sk.rect((x - 10 * s, y - 10 * s, x + 10 * s, y), fill=wall, outline=O, width=0.7)
    sk.poly([(x - 11.5 * s, y - 10 * s), (x - 6 * s, y - 16 * s), (x + 11.5 * s, y - 16 * s), (x + 11.5 * s, y - 10 * s)], fill=(110, 80, 60, 255), outline=O, width=0.7)
    sk.rect((x + 5 * s, y - 22 * s, x + 8 * s, y - 14 * s), fill=(120, 100, 90, 255), outline=O, width=0.6)
    # smoke from the chimney
    for k in range(3):
        sk.ellipse((x + 5 * s + k * 2 - 2, y - 26 * s - k * 5 - 2, x + 8 * s + k * 2 + 2, y - 23 * s - k * 5 + 1), fill=(230, 226, 220, 170 - k * 40))
    sk.rect((x - 6 * s, y - 6 * s, x - 1 * s, y), fill=(250, 150, 50, 255) if kind % 3 == 0 else (90, 60, 30, 255), outline=O, width=0.5)
    if kind % 4 == 1:
        # a wheel beside the mill
        sk.ellipse((x - 17 * s, y - 10 * s, x - 9 * s, y - 2 * s), outline=(100, 70, 40, 255), width=1.4)
        sk.line([(x - 13 * s, y - 10 * s), (x - 13 * s, y - 2 * s)], (100, 70, 40, 255), 0.8)
        sk.line([(x - 17 * s, y - 6 * s), (x - 9 * s, y - 6 * s)], (100, 70, 40, 255), 0.8)


def _workshops(sk, stage):
    items = WORK_SITES[: WORKS_AT[stage]]
    for i, (x, y) in sorted(enumerate(items), key=lambda t: t[1][1]):
        _workshop(sk, x, y, i, stage >= 6 and i % 3 == 0)


CASTLE = (352, 212)  # the foot of the castle's keep on its hill


def _castle(sk, stage):
    cx, cy = CASTLE
    stone, dark = (196, 188, 172, 255), (150, 142, 130, 255)
    roof = (140, 40, 30, 255)

    def tower(x, base, w, h, cap=True):
        sk.rect((x - w / 2, base - h, x + w / 2, base), fill=stone, outline=O, width=0.8)
        for k in range(3):
            bx = x - w / 2 + k * w / 2.5
            sk.rect((bx, base - h - 3, bx + w / 5, base - h), fill=stone, outline=O, width=0.6)
        sk.rect((x - 1.2, base - h * 0.6, x + 1.2, base - h * 0.45), fill=(40, 30, 30, 255))
        if cap:
            sk.poly([(x - w / 2 - 1.5, base - h - 2), (x, base - h - w * 1.2), (x + w / 2 + 1.5, base - h - 2)], fill=roof, outline=O, width=0.7)

    # foundations: a ring of cut stones on the hill (stage 0 shows only this)
    sk.poly([(cx - 44, cy + 4), (cx + 44, cy + 4), (cx + 40, cy + 10), (cx - 40, cy + 10)], fill=dark, outline=O, width=0.6)
    for k in range(9):
        x = cx - 40 + k * 10
        sk.line([(x, cy + 4), (x, cy + 10)], O, 0.4)
    if stage == 0:
        return
    if stage >= 2:  # the curtain wall
        sk.rect((cx - 40, cy - 16, cx + 40, cy + 4), fill=dark, outline=O, width=0.8)
        for k in range(11):
            x = cx - 40 + k * 7.5
            sk.rect((x, cy - 19, x + 4, cy - 16), fill=dark, outline=O, width=0.5)
    keep_h = [0, 30, 32, 36, 40, 46, 52, 58][stage]
    tower(cx, cy + 4, 22 if stage < 5 else 26, keep_h, cap=stage >= 5)
    if stage >= 3:
        tower(cx - 40, cy + 4, 12, 30)
        tower(cx + 40, cy + 4, 12, 30)
    if stage >= 4:  # the gatehouse
        sk.rect((cx - 8, cy - 8, cx + 8, cy + 4), fill=stone, outline=O, width=0.7)
        sk.ellipse((cx - 4, cy - 5, cx + 4, cy + 3), fill=(50, 36, 30, 255))
        sk.rect((cx - 4, cy - 1, cx + 4, cy + 4), fill=(50, 36, 30, 255))
    if stage >= 6:
        tower(cx - 22, cy + 4, 10, 42)
        tower(cx + 22, cy + 4, 10, 42)
    if stage >= 7:
        for x, top in [(cx, cy + 4 - keep_h - 31), (cx - 40, cy + 4 - 30 - 14), (cx + 40, cy + 4 - 30 - 14)]:
            sk.line([(x, top + 12), (x, top)], (80, 60, 40, 255), 0.8)
            sk.poly([(x, top), (x + 9, top + 2.5), (x, top + 5)], fill=(200, 30, 24, 255), outline=O, width=0.4)


TOWER_SITES = [(262, 236), (444, 238), (300, 268), (410, 270), (230, 214), (474, 214), (354, 282)]


def _towers(sk, stage):
    for x, y in sorted(TOWER_SITES[:stage], key=lambda p: p[1]):
        sk.rect((x - 6, y - 26, x + 6, y), fill=(180, 172, 160, 255), outline=O, width=0.7)
        sk.ellipse((x - 6, y - 3, x + 6, y + 2), fill=(180, 172, 160, 255), outline=O, width=0.6)
        sk.rect((x - 6.5, y - 29, x + 6.5, y - 25), fill=(170, 162, 150, 255), outline=O, width=0.6)
        sk.poly([(x - 7.5, y - 29), (x, y - 42), (x + 7.5, y - 29)], fill=(100, 60, 40, 255), outline=O, width=0.7)
        sk.rect((x - 1, y - 18, x + 1, y - 13), fill=(40, 30, 30, 255))


PORT_SITES = [(470, 344), (500, 312), (540, 290), (472, 366), (590, 280), (516, 352), (560, 330)]


def _ship(sk, x, y, s=1.0):
    sk.poly([(x - 10 * s, y - 3 * s), (x + 11 * s, y - 3 * s), (x + 7 * s, y + 2 * s), (x - 7 * s, y + 2 * s)], fill=(120, 72, 36, 255), outline=O, width=0.6)
    sk.line([(x, y - 3 * s), (x, y - 20 * s)], (90, 60, 30, 255), 0.8)
    sk.poly([(x + 0.6, y - 19 * s), (x + 8 * s, y - 6 * s), (x + 0.6, y - 6 * s)], fill=(246, 238, 214, 255), outline=O, width=0.5)
    sk.poly([(x - 0.6, y - 15 * s), (x - 6 * s, y - 6 * s), (x - 0.6, y - 6 * s)], fill=(236, 226, 200, 255), outline=O, width=0.5)
    sk.line([(x, y - 20 * s), (x + 4 * s, y - 19 * s)], (190, 30, 20, 255), 0.8)


def _ports(sk, stage):
    for i, (x, y) in sorted(enumerate(PORT_SITES[:stage]), key=lambda t: t[1][1]):
        # a wooden pier reaching out into the sea
        sk.poly([(x - 14, y - 3), (x + 18, y - 3), (x + 18, y + 1), (x - 14, y + 1)], fill=(150, 104, 60, 255), outline=O, width=0.5)
        for k in range(5):
            px = x - 12 + k * 7.5
            sk.line([(px, y + 1), (px, y + 5)], (100, 66, 36, 255), 0.8)
        sk.rect((x - 18, y - 11, x - 8, y - 3), fill=(200, 180, 140, 255), outline=O, width=0.5)
        sk.poly([(x - 19.5, y - 11), (x - 13, y - 16), (x - 6.5, y - 11)], fill=(120, 70, 40, 255), outline=O, width=0.5)
        if stage >= 2:
            _ship(sk, x + 26, y + 2, 0.8 + 0.05 * stage)


LIGHT_SITES = [(456, 256), (546, 262), (608, 254), (446, 318), (598, 300), (518, 282), (612, 352)]


def _lighthouses(sk, stage):
    for x, y in sorted(LIGHT_SITES[:stage], key=lambda p: p[1]):
        sk.ellipse((x - 9, y - 3, x + 9, y + 3), fill=(130, 120, 110, 255), outline=O, width=0.5)
        sk.poly([(x - 5, y), (x - 3, y - 30), (x + 3, y - 30), (x + 5, y)], fill=(240, 236, 226, 255), outline=O, width=0.7)
        for k in (8, 18):
            sk.poly([(x - 4.6, y - k), (x - 4.2, y - k - 4), (x + 4.2, y - k - 4), (x + 4.6, y - k)], fill=(190, 40, 30, 255))
        sk.ellipse((x - 9, y - 41, x + 9, y - 27), fill=(255, 230, 120, 110))
        sk.rect((x - 3.5, y - 36, x + 3.5, y - 30), fill=(255, 220, 90, 255), outline=O, width=0.6)
        sk.poly([(x - 4.5, y - 36), (x, y - 41), (x + 4.5, y - 36)], fill=(120, 40, 30, 255), outline=O, width=0.5)


LAIR_SITES = [(70, 208), (184, 168), (112, 150), (214, 212), (48, 236), (150, 212), (92, 112)]
DEN_SITES = [(146, 110), (102, 182), (238, 240), (32, 190), (178, 134), (128, 236), (196, 196)]


def _cave(sk, x, y, s, eyes, nest):
    sk.ellipse((x - 11 * s, y - 10 * s, x + 11 * s, y + 4 * s), fill=(110, 100, 90, 255), outline=O, width=0.6)
    sk.poly([(x - 9 * s, y + 2 * s), (x - 8 * s, y - 5 * s), (x - 3 * s, y - 9 * s), (x + 4 * s, y - 9 * s), (x + 8 * s, y - 5 * s), (x + 9 * s, y + 2 * s)], fill=(30, 22, 20, 255))
    if nest:
        sk.ellipse((x - 7 * s, y - 1 * s, x + 7 * s, y + 3 * s), fill=(170, 130, 70, 255), outline=O, width=0.4)
        sk.ellipse((x - 2.2 * s, y - 4 * s, x + 2.2 * s, y + 1 * s), fill=(200, 214, 150, 255), outline=O, width=0.4)
    if eyes:
        for dx in (-2.5, 2.5):
            sk.ellipse((x + dx * s - 1.2, y - 5 * s - 1, x + dx * s + 1.2, y - 5 * s + 1), fill=(255, 210, 40, 255))


def _lairs(sk, stage):
    for i, (x, y) in enumerate(LAIR_SITES[:stage]):
        _cave(sk, x, y, 1.0, eyes=i % 2 == 1, nest=True)


def _dens(sk, stage):
    for i, (x, y) in enumerate(DEN_SITES[:stage]):
        # a larger den with a carved stone arch
        sk.ellipse((x - 17, y - 18, x + 17, y + 5), fill=(150, 140, 126, 255), outline=O, width=0.8)
        _cave(sk, x, y, 1.35, eyes=True, nest=False)
        for k in range(5):
            a = math.pi + k * math.pi / 4
            sk.rect((x + 15 * math.cos(a) - 2, y - 6 + 13 * math.sin(a) - 2, x + 15 * math.cos(a) + 2, y - 6 + 13 * math.sin(a) + 2), fill=(200, 192, 176, 255), outline=O, width=0.4)


COVER_DRAWERS = [_houses, _workshops, _castle, _towers, _ports, _lighthouses, _lairs, _dens]


def cover(k, stage):
    sk = Sketch(W, H, 2)
    COVER_DRAWERS[k](sk, stage)
    img = sk.done()
    if k == 7 and stage == 7:
        # the dens' master: a great dragon on the Kesh mountain's shoulder, clear of the title
        img.alpha_composite(big_dragon(96), (0, 56))
    if img.getbbox():
        img = icons.shadowed(img, (1, 1), 1.0, 90)
    # nothing may reach into the goods rows, the menu texts or the end-turn seal
    keep = Image.new("L", (W, H), 255)
    kd = ImageDraw.Draw(keep)
    kd.rectangle((0, GROUND_BOTTOM, W, H), fill=0)
    kd.rectangle((620, 0, W, 250), fill=0)
    kd.rectangle((636, 280, W, H), fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), keep))
    return img


# ---- backgrounds ------------------------------------------------------------------------------


def _corner_knots(img, corners, colour=(140, 60, 30), alpha=110, inset=8, size=18):
    """Faint ornaments in the corners of a page that its screens leave free of text: within 30 px of
    the corner (the layout-fit test keeps every text off those squares)."""
    lay = Sketch(W, H, 2)
    c = colour + (alpha,)
    places = {"tl": (inset, inset, 1, 1), "tr": (W - inset, inset, -1, 1), "bl": (inset, H - inset, 1, -1),
              "br": (W - inset, H - inset, -1, -1)}
    for cx, cy, sx, sy in (places[k] for k in corners):
        lay.arc((cx - size * (sx < 0), cy - size * (sy < 0), cx + size * (sx > 0), cy + size * (sy > 0)), 0, 360, c, 1.2)
        lay.line([(cx, cy + sy * size * 1.2), (cx, cy), (cx + sx * size * 1.2, cy)], c, 1.6)
        lay.ellipse((cx + sx * size * 0.5 - 3, cy + sy * size * 0.5 - 3, cx + sx * size * 0.5 + 3, cy + sy * size * 0.5 + 3), fill=c)
    out = img.convert("RGBA")
    out.alpha_composite(lay.done())
    return out.convert("RGB")


def _watermark(img, picture, box, alpha=40):
    x, y, w, h = box
    pic = picture.resize((w, h), Image.LANCZOS)
    a = pic.getchannel("A").point(lambda v: v * alpha // 255)
    sepia = Image.new("RGB", (w, h), (120, 70, 36))
    img.paste(sepia, (x, y), a)
    return img


def background(name, seed):
    tints = {
        "menu": ((236, 216, 172), (200, 164, 112)),
        "score": ((238, 220, 178), (196, 160, 104)),
        "people": ((234, 218, 180), (200, 170, 120)),
        "buildings": ((232, 216, 178), (194, 166, 118)),
        "army": ((236, 214, 176), (204, 160, 116)),
        "actions": ((230, 214, 182), (196, 164, 124)),
        "news": ((240, 226, 190), (206, 176, 128)),
    }
    base, dark = tints[name]
    img = parchment(W, H, seed, base, dark, edge=0.5)
    # The framed screens carry their own corner pieces and put texts in the top corners; the menu
    # pages put items at the top, the news its way on and back at the bottom.
    corners = {"menu": ("bl", "br"), "score": ("bl", "br"), "news": ("tl", "tr")}.get(name, ())
    if corners:
        img = _corner_knots(img, corners)
    if name == "menu":
        # a faint dragon behind the menu, to the right of the item column's heart
        img = _watermark(img, big_dragon(300), (440, 180, 300, 300), 34)
    elif name == "score":
        img = _watermark(img, icons.guild_picture(6).resize((160, 152)), (304, 180, 160, 152), 26)
    elif name == "news":
        img = _watermark(img, big_dragon(220, 5), (274, 146, 220, 220), 18)
    return img


def frames(name):
    """The thin border of a game screen plus the rules that set its header apart."""
    img = layer(W, H)
    d = ImageDraw.Draw(img)
    dark, gold = (110, 34, 20, 255), (200, 160, 70, 255)
    d.rectangle((0, 0, W - 1, H - 1), outline=dark, width=2)
    d.rectangle((3, 3, W - 4, H - 4), outline=gold, width=1)
    d.rectangle((5, 5, W - 6, H - 6), outline=dark, width=1)
    for cx, cy in [(5, 5), (W - 6, 5), (5, H - 6), (W - 6, H - 6)]:
        d.rectangle((cx - 3, cy - 3, cx + 3, cy + 3), fill=gold, outline=dark)
    header = {"buildframes": 54, "peoframes": 50, "armyframes": 50}.get(name)
    if header:
        d.line((8, header, W - 9, header), fill=dark, width=1)
        d.line((8, header + 2, W - 9, header + 2), fill=gold, width=1)
        for x in (8, W - 9):
            d.ellipse((x - 2, header - 1, x + 2, header + 3), fill=dark)
    if name == "armyframes":
        # The army's last balance line stands on the bottom edge: the border breaks beneath the
        # lines, its ends capped.
        d.rectangle((96, H - 9, W - 97, H - 1), fill=(0, 0, 0, 0))
        for x in (92, W - 93):
            d.rectangle((x - 3, H - 9, x + 3, H - 1), fill=gold, outline=dark)
    if name == "peoframes":
        # the two columns of professions
        d.line((W // 2 - 6, header + 6, W // 2 - 6, H - 12), fill=dark, width=1)
        d.line((W // 2 - 4, header + 6, W // 2 - 4, H - 12), fill=gold, width=1)
    return img


BAR_TOP, BAR_BOTTOM = 440, 470


def loading_border():
    img = layer(W, H)
    d = ImageDraw.Draw(img)
    dark, gold = (60, 20, 12, 255), (214, 170, 60, 255)
    d.rectangle((0, BAR_TOP - 7, W - 1, BAR_TOP - 1), fill=dark)
    d.rectangle((0, BAR_BOTTOM + 1, W - 1, BAR_BOTTOM + 7), fill=dark)
    d.line((0, BAR_TOP - 4, W - 1, BAR_TOP - 4), fill=gold, width=2)
    d.line((0, BAR_BOTTOM + 4, W - 1, BAR_BOTTOM + 4), fill=gold, width=2)
    d.rectangle((0, BAR_TOP, W - 1, BAR_BOTTOM), fill=(36, 20, 16, 255))
    for x in range(0, W, 64):
        d.line((x, BAR_TOP, x, BAR_BOTTOM), fill=(60, 36, 26, 255))
    return img


def loading_line():
    img = layer(W, H)
    band = gradient(W, BAR_BOTTOM - BAR_TOP + 1, (255, 220, 110), (150, 30, 20))
    mid = gradient(W, BAR_BOTTOM - BAR_TOP + 1, (255, 250, 210), (200, 60, 30))
    band = Image.blend(band, mid, 0.3)
    d = ImageDraw.Draw(band)
    for x in range(0, W, 24):
        d.line((x, 0, x + 10, BAR_BOTTOM - BAR_TOP), fill=(230, 120, 50), width=3)
    d.line((0, 2, W, 2), fill=(255, 246, 210), width=2)
    img.paste(band.convert("RGBA"), (0, BAR_TOP))
    return img


def intro():
    img = gradient(W, H, (60, 40, 70), (230, 130, 70))
    sun = radial(W, H, 560, 300, 260, (255, 210, 130), (0, 0, 0))
    img = ImageChops.add(img, sun.point(lambda v: v // 2))
    d = ImageDraw.Draw(img)
    d.polygon([(-10, 430), (60, 300), (150, 200), (230, 120), (300, 180), (380, 260), (470, 330), (560, 360), (768, 380), (768, 512), (-10, 512)], fill=(54, 34, 40))
    d.polygon([(200, 430), (300, 360), (420, 330), (520, 350), (640, 330), (768, 340), (768, 512), (200, 512)], fill=(36, 24, 30))
    # the castle's silhouette on its hill
    for x, h in [(470, 60), (494, 90), (520, 62), (546, 76), (570, 52)]:
        d.rectangle((x, 330 - h, x + 18, 330), fill=(30, 20, 26))
        for k in range(3):
            d.rectangle((x + k * 7, 324 - h, x + k * 7 + 4, 330 - h), fill=(30, 20, 26))
    d.rectangle((460, 300, 590, 330), fill=(30, 20, 26))
    img = img.convert("RGBA")
    drag = big_dragon(200)
    drag = drag.transpose(Image.FLIP_LEFT_RIGHT)
    dark = Image.new("RGBA", drag.size, (40, 20, 30, 255))
    dark.putalpha(drag.getchannel("A"))
    img.alpha_composite(dark, (90, 20))
    t = Sketch(W, 200, 2)
    t.text((W // 2 + 120, 90), "Kesh", 120, (232, 184, 70, 255), bold=True, stroke=3, stroke_fill=(50, 16, 10, 255))
    img.alpha_composite(t.done(), (0, 20))
    return img.convert("RGB")


def victory():
    img = gradient(W, H, (252, 240, 206), (246, 196, 120))
    sun = radial(W, H, 384, 250, 300, (255, 250, 220), (0, 0, 0))
    img = ImageChops.add(img, sun.point(lambda v: v // 3))
    d = ImageDraw.Draw(img)
    for i in range(16):
        a = math.pi + i * math.pi / 15
        d.line((384, 250, 384 + 700 * math.cos(a), 250 + 700 * math.sin(a)), fill=(255, 236, 180), width=5)
    # keep the top calm for the message line
    calm = gradient(W, 80, (252, 242, 212), (252, 242, 212))
    mask = gradient(1, 80, (255, 255, 255), (0, 0, 0)).convert("L").resize((W, 80))
    img.paste(calm, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.polygon([(100, 512), (240, 390), (330, 320), (384, 290), (440, 320), (530, 390), (670, 512)], fill=(124, 106, 92))
    d.polygon([(330, 320), (384, 290), (440, 320), (412, 332), (384, 316), (356, 332)], fill=(246, 242, 232))
    d.polygon([(-10, 512), (-10, 420), (120, 380), (260, 430), (400, 460), (560, 420), (700, 380), (778, 400), (778, 512)], fill=(120, 146, 80))
    img = img.convert("RGBA")
    # the great dragon sits on the summit, well below the message line at the top
    drag = big_dragon(220)
    img.alpha_composite(drag, (384 - 136, 304 - 206))
    for x, y in [(120, 400), (640, 395)]:
        banner = icons.flag(40, 30, True).resize((80, 60), Image.LANCZOS)
        img.alpha_composite(banner, (x - 20, y - 60))
    return vignette(img.convert("RGB"), 0.3, 3)


def defeat():
    img = gradient(W, H, (214, 206, 200), (110, 96, 100))
    d = ImageDraw.Draw(img)
    rng = random.Random(4)
    smoke = stretch(fractal(W, H, 8, (120, 50, 16)), 90, 210)
    img.paste(Image.new("RGB", (W, H), (90, 84, 86)), (0, 0), smoke.point(lambda v: v * 90 // 255))
    calm = Image.new("RGB", (W, 80), (222, 214, 206))
    mask = gradient(1, 80, (255, 255, 255), (0, 0, 0)).convert("L").resize((W, 80))
    img.paste(calm, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.polygon([(-10, 512), (-10, 380), (200, 350), (420, 370), (600, 340), (778, 360), (778, 512)], fill=(84, 74, 66))
    # the ruined castle: broken walls and towers
    stone = (150, 140, 130)
    for x, h in [(470, 120), (540, 70), (600, 150), (660, 50)]:
        top = 350 - h
        pts = [(x, 352), (x, top + rng.uniform(0, 20)), (x + 12, top), (x + 20, top + 22), (x + 30, top + 8), (x + 34, 352)]
        d.polygon(pts, fill=stone, outline=(60, 50, 46))
        d.rectangle((x + 12, top + 40, x + 20, top + 52), fill=(40, 34, 32))
    d.polygon([(460, 352), (700, 352), (700, 330), (640, 320), (600, 336), (520, 324), (460, 336)], fill=(130, 120, 112), outline=(60, 50, 46))
    for _ in range(30):
        x, y = rng.uniform(380, 740), rng.uniform(350, 420)
        r = rng.uniform(3, 9)
        d.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), fill=(120, 112, 104), outline=(60, 50, 46))
    img = img.convert("RGBA")
    drag = big_dragon(260, 6)
    r, g, b, a = drag.split()
    grey = Image.merge("RGB", (r, g, b)).convert("L").point(lambda v: v * 3 // 4 + 20)
    drag = Image.merge("RGBA", (grey, grey, grey.point(lambda v: min(255, v + 8)), a))
    drag = drag.rotate(170, resample=Image.BICUBIC, expand=True)
    img.alpha_composite(drag, (60, 250))
    return vignette(img.convert("RGB"), 0.45, 6, (30, 20, 24))
