# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared brushes of the picture generator: seeded noise, parchment, supersampled
drawing and the writers for each file format the game loads."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

KLAUDIA = "/usr/share/fonts/truetype/klaudia-berenika/Klaudia.ttf"
KLAUDIA_BOLD = "/usr/share/fonts/truetype/klaudia-berenika/Klaudia-Bold.ttf"

# The warm palette every picture shares.
PARCHMENT = (232, 212, 170)
PARCHMENT_DARK = (196, 160, 110)
INK = (58, 36, 20)
STONE = (128, 122, 112)
GOLD = (214, 170, 60)
RED = (150, 30, 24)
# Colour behind the soft edges of GIF pictures, whose transparency is all or nothing:
# a light tone close to the backgrounds they stand on.
MATTE = (214, 190, 146)


def font(size, bold=False):
    return ImageFont.truetype(KLAUDIA_BOLD if bold else KLAUDIA, size)


def noise(w, h, cell, seed):
    """Smooth value noise in 0..255 (grey image): random cells scaled up bicubically."""
    rng = random.Random(seed)
    cw, ch = max(2, w // cell + 2), max(2, h // cell + 2)
    small = Image.frombytes("L", (cw, ch), bytes(rng.randrange(256) for _ in range(cw * ch)))
    return small.resize((cw * cell, ch * cell), Image.BICUBIC).crop((0, 0, w, h))


def fractal(w, h, seed, cells=(96, 48, 24, 8, 3)):
    """Several octaves of value noise blended into one grey image."""
    out = noise(w, h, cells[0], seed)
    for i, c in enumerate(cells[1:]):
        out = Image.blend(out, noise(w, h, c, seed * 31 + i + 1), 0.5 / (1 + 0.4 * i))
    return out


def tint(grey, dark, light):
    """Map a grey image onto the colour ramp dark..light."""
    chans = []
    for i in range(3):
        lo, hi = dark[i], light[i]
        chans.append(grey.point(lambda v, lo=lo, hi=hi: int(lo + (hi - lo) * v / 255)))
    return Image.merge("RGB", chans)


def stretch(grey, lo=60, hi=200):
    """Spread the narrow range of blended noise over 0..255."""
    return grey.point(lambda v: max(0, min(255, (v - lo) * 255 // max(1, hi - lo))))


def parchment(w, h, seed, base=PARCHMENT, dark=PARCHMENT_DARK, edge=0.55):
    """Warm paper: mottled, with fibres and darker, burnt-looking edges."""
    grain = stretch(fractal(w, h, seed), 70, 190)
    img = tint(grain, dark, tuple(min(255, c + 14) for c in base))
    img = Image.blend(img, Image.new("RGB", (w, h), base), 0.45)
    fib = noise(w, h, 2, seed + 7).filter(ImageFilter.GaussianBlur(0.6))
    img = ImageChops.multiply(img, tint(fib, (225, 220, 210), (255, 255, 255)))
    return vignette(img, edge, seed)


def vignette(img, strength, seed=0, colour=(90, 55, 25)):
    w, h = img.size
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    steps = 40
    for i in range(steps):
        t = i / steps
        v = int(255 * (1 - t) ** 2.4 * strength)
        inset_x, inset_y = int(t * w * 0.22), int(t * h * 0.22)
        d.rectangle((inset_x, inset_y, w - 1 - inset_x, h - 1 - inset_y), outline=v, width=int(w * 0.22 / steps) + 2)
    mask = mask.filter(ImageFilter.GaussianBlur(18))
    ragged = stretch(noise(w, h, 12, seed + 99), 40, 220)
    mask = ImageChops.multiply(mask, ragged.point(lambda v: 150 + v * 105 // 255))
    return Image.composite(Image.new("RGB", (w, h), colour), img, mask)


def gradient(w, h, top, bottom):
    col = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        col.putpixel((0, y), tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))
    return col.resize((w, h))


def layer(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


class Sketch:
    """An RGBA canvas drawn at a multiple of its final size and shrunk for smooth edges."""

    def __init__(self, w, h, scale=4):
        self.w, self.h, self.s = w, h, scale
        self.img = layer(w * scale, h * scale)
        self.d = ImageDraw.Draw(self.img)

    def p(self, *xy):
        return [v * self.s for v in xy]

    def pts(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self.p(*box), fill=fill, outline=outline, width=int(width * self.s))

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        if radius:
            self.d.rounded_rectangle(self.p(*box), radius * self.s, fill=fill, outline=outline, width=int(width * self.s))
        else:
            self.d.rectangle(self.p(*box), fill=fill, outline=outline, width=int(width * self.s))

    def poly(self, points, fill=None, outline=None, width=0):
        pts = self.pts(points)
        self.d.polygon(pts, fill=fill)
        if outline and width:
            self.d.line(pts + [pts[0]], fill=outline, width=max(1, int(width * self.s)), joint="curve")

    def line(self, points, fill, width):
        self.d.line(self.pts(points), fill=fill, width=max(1, int(width * self.s)), joint="curve")

    def arc(self, box, start, end, fill, width):
        self.d.arc(self.p(*box), start, end, fill=fill, width=max(1, int(width * self.s)))

    def text(self, xy, txt, size, fill, anchor="mm", bold=False, stroke=0, stroke_fill=None):
        self.d.text(self.p(*xy), txt, font=font(int(size * self.s), bold), fill=fill, anchor=anchor,
                    stroke_width=int(stroke * self.s), stroke_fill=stroke_fill)

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def outlined(img, colour=(40, 24, 12, 255), radius=1):
    """Put a dark rim around the opaque part of an RGBA picture (keeps icons legible)."""
    a = img.getchannel("A")
    grown = a.filter(ImageFilter.MaxFilter(2 * radius + 1))
    rim = Image.new("RGBA", img.size, colour)
    rim.putalpha(grown)
    return Image.alpha_composite(rim, img)


def shadowed(img, offset=(1, 1), blur=1.0, opacity=110):
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(blur))
    a = a.point(lambda v: v * opacity // 255)
    moved = Image.new("L", img.size, 0)
    moved.paste(a, offset)  # shifted, not wrapped round the edges
    sh = Image.new("RGBA", img.size, (30, 18, 8, 255))
    sh.putalpha(moved)
    return Image.alpha_composite(sh, img)


def glow(img, colour=(255, 236, 140), radius=3, strength=1.6):
    """A halo behind the opaque part of a picture: the lit look of hover twins."""
    a = img.getchannel("A").filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.GaussianBlur(radius))
    a = a.point(lambda v: min(255, int(v * strength)))
    halo = Image.new("RGBA", img.size, colour + (255,))
    halo.putalpha(a)
    return Image.alpha_composite(halo, img)


def brighten(img, factor=1.35, add=18):
    r, g, b, a = img.split()
    lut = [min(255, int(v * factor) + add) for v in range(256)]
    return Image.merge("RGBA", (r.point(lut), g.point(lut), b.point(lut), a))


# ---- writers -------------------------------------------------------------------------------------


def save_jpeg(img, path):
    img.convert("RGB").save(path, "JPEG", quality=90, optimize=False, progressive=False, subsampling=0)


def save_png(img, path):
    # The game decodes every picture at each start-up: SDL_image reads level 1 in well under half
    # the time of level 9, for a few hundred KiB more in all. The pixels are the same.
    img.convert("RGBA").save(path, "PNG", optimize=False, compress_level=1)


def save_gif(img, path, matte=MATTE, threshold=110):
    """GIF keeps one transparent palette index: pixels below the threshold become it,
    the soft rim of the rest is laid over the matte colour first."""
    img = img.convert("RGBA")
    a = img.getchannel("A")
    flat = Image.new("RGB", img.size, matte)
    flat.paste(img.convert("RGB"), mask=a)
    pal = flat.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal.getpalette()[: 255 * 3]
    palette += [0] * (255 * 3 - len(palette))
    palette += [255, 0, 255]  # index 255: transparent
    pal.putpalette(palette)
    hole = a.point(lambda v: 255 if v < threshold else 0)
    pal.paste(255, mask=hole)
    pal.save(path, "GIF", transparency=255, optimize=False)


def save_bmp(img, path):
    img.convert("RGB").save(path, "BMP")


def radial(w, h, cx, cy, r, inner, outer):
    """A round soft light: inner colour at (cx, cy) fading to outer at radius r (RGB)."""
    g = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(g)
    steps = 48
    for i in range(steps, 0, -1):
        t = i / steps
        rr = r * t
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=int(255 * (1 - t) ** 1.2))
    g = g.filter(ImageFilter.GaussianBlur(max(1, r / 20)))
    return Image.composite(Image.new("RGB", (w, h), inner), Image.new("RGB", (w, h), outer), g)


def lerp(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def jitter(rng, pts, amount):
    return [(x + rng.uniform(-amount, amount), y + rng.uniform(-amount, amount)) for x, y in pts]


def circle_pts(cx, cy, r, n, start=0.0):
    return [(cx + r * math.cos(start + 2 * math.pi * i / n), cy + r * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]
