# SPDX-License-Identifier: GPL-3.0-or-later
"""Shapes a font for the game's fixed layouts and gives it a name of its own.

The screens stand their lines about one point size apart (rows 32 px apart at 32 points, lines 16 px
apart at 16 points), and SDL_ttf 2.0.11 sets lines one line skip apart (ascent + descent + line gap) and
cuts off whatever a glyph draws above the ascent: the accents of Ě Š Č Ř rise far above the capitals.
So the glyphs are scaled (X across, Y up), and the ascent and descent become the highest and lowest ink
of the characters the game draws (printable ASCII and the Czech letters) with no line gap. The line skip
is then at most the point size and every accent stays inside the ascent; the script refuses factors
that cannot give both.

The uncial face is also narrower than its original: at the game's point sizes its column headings
would run into each other. A CFF face is first given TrueType outlines. The faces' own hinting is
dropped (it snaps the scaled outlines to the unscaled face's heights), and FreeType's hinter fits them.

The shaped face calls itself modified in its name table (the name it gets, and in the description,
name 10, the list of every change made to it, which its notice in dist/fonts lists too).

What the player reads must read right at 16 points: --redraw-for-reading draws the uncial face's
figures, z and Z (whose uncial forms read as 2), B and K and the dots of i and j anew (see redraw_for_reading);
--narrow-zero=F narrows the book face's 0 to F of its width.

Usage: shape_font.py SOURCE OUTPUT XSCALE YSCALE FAMILY [--redraw-for-reading] [--narrow-zero=F]
"""
import math
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

# What the game draws: printable ASCII and the 30 Czech letters of its code page.
GAME_CHARACTERS = [chr(c) for c in range(0x20, 0x7F)] + list("ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚÝáčéěíďňóřůúý")

# Room left for the rounding of hinted outlines to whole pixels, in em: at 8 points one pixel is 1/8 em,
# and a hinted accent may rise by up to half a pixel.
HINTING_MARGIN = 0.03


def scale_glyf(font, sx, sy):
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for comp in glyph.components:
                comp.x = round(comp.x * sx)
                comp.y = round(comp.y * sy)
        elif glyph.numberOfContours > 0:
            coords = glyph.coordinates
            for i, (x, y) in enumerate(coords):
                coords[i] = (round(x * sx), round(y * sy))
    for name in font.getGlyphOrder():
        glyf[name].recalcBounds(glyf)


def to_truetype(font):
    # CFF outlines (the book face) become quadratic TrueType ones, within a tenth of a unit of the
    # cubic curves, so that the file is the TrueType font its name says.
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import newTable

    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        # CFF contours run counter-clockwise, TrueType ones clockwise.
        glyph_set[name].draw(Cu2QuPen(pen, 0.1, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font["CFF "]
    for table in ("VORG",):
        if table in font:
            del font[table]
    glyf.compile(font)
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    maxp.maxTwilightPoints = maxp.maxStorage = maxp.maxFunctionDefs = maxp.maxInstructionDefs = 0
    maxp.maxStackElements = maxp.maxSizeOfInstructions = 0
    maxp.maxComponentElements = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def narrow_zero(font, factor):
    # The book face's 0 is as round as its O: a 0 standing alone after a word reads as the letter.
    # Narrowed about its middle, it keeps its width in the row of figures.
    glyf, cmap = font["glyf"], font.getBestCmap()
    glyph = glyf[cmap[ord("0")]]
    advance, _ = font["hmtx"][cmap[ord("0")]]
    middle = advance / 2
    coords = glyph.coordinates
    for i, (x, y) in enumerate(coords):
        coords[i] = (round(middle + (x - middle) * factor), y)
    glyph.recalcBounds(glyf)


def drop_hinting(font):
    # The glyphs' programs snap the outlines to the heights and stems of the unscaled face (its control
    # values), which at 16 points pull the dots of i and j into their stems. Without them FreeType's
    # own hinter fits the scaled outlines.
    for table in ("fpgm", "prep", "cvt ", "gasp"):
        if table in font:
            del font[table]
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if hasattr(glyph, "program"):
            glyph.program.fromBytecode(b"")
    maxp = font["maxp"]
    maxp.maxSizeOfInstructions = 0
    maxp.maxFunctionDefs = maxp.maxInstructionDefs = maxp.maxStackElements = 0
    maxp.maxStorage = maxp.maxTwilightPoints = 0
    maxp.maxZones = 1


# Glyphs drawn anew for reading at small sizes, in the units of the uncial face's em (2048): its
# stems are about 210 units across and its bars 123 high. Each glyph is a union of simple strokes
# (FreeType fills overlapping contours of one direction as one shape).
STEM, BAR = 210, 123


def _clockwise(points):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else points[::-1]


def _polygon(pen, points):
    points = _clockwise(points)
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def _ellipse(pen, cx, cy, rx, ry, clockwise=True):
    # Eight quadratic arcs: off-curve points only, the on-curve points implied between them.
    k = 1 / math.cos(math.pi / 8)
    pts = [(round(cx + rx * k * math.cos(a)), round(cy + ry * k * math.sin(a)))
           for a in (math.pi / 8 + i * math.pi / 4 for i in range(8))]
    if clockwise:
        pts = pts[::-1]
    pen.qCurveTo(*pts, None)
    pen.closePath()


def _ring(pen, cx, cy, rx, ry, side, top):
    _ellipse(pen, cx, cy, rx, ry, True)
    _ellipse(pen, cx, cy, rx - side, ry - top, False)


def _stadium(cx, cy, rx, ry, steps=12):
    # Straight sides joined by half-ellipses as tall as the shape is wide.
    cap = min(rx, ry)
    points = []
    for half, yc in ((0, cy + ry - cap), (1, cy - ry + cap)):
        for i in range(steps + 1):
            a = math.pi * (i / steps + half)
            points.append((round(cx + rx * math.cos(a)), round(yc + cap * math.sin(a))))
    return points


def _zero(pen, width):
    # Narrower than O and with straight sides: a 0 standing alone reads as a number.
    top, bottom = 1531, -20
    cx, cy = width / 2, (top + bottom) / 2
    rx, ry = width / 2 - 110, (top - bottom) / 2
    outer = _clockwise(_stadium(cx, cy, rx, ry))
    inner = _clockwise(_stadium(cx, cy, rx - STEM, ry - BAR))[::-1]
    for contour in (outer, inner):
        pen.moveTo(contour[0])
        for p in contour[1:]:
            pen.lineTo(p)
        pen.closePath()


def _eight(pen, width):
    # Two rings, the upper one smaller, that stay apart at 16 points.
    top, bottom, waist = 1531, -20, 820
    cx = width / 2
    _ring(pen, cx, (top + waist - BAR) / 2, width / 2 - 160, (top - waist + BAR) / 2, STEM, BAR)
    _ring(pen, cx, (waist + bottom) / 2, width / 2 - 110, (waist - bottom) / 2, STEM, BAR)


def _arc(pen, cx, cy, rx, ry, side, top, start, end, steps=16):
    # A band along an ellipse from angle start to angle end (degrees, counter-clockwise).
    def along(rx_, ry_, back=False):
        angles = [math.radians(start + (end - start) * i / steps) for i in range(steps + 1)]
        if back:
            angles = angles[::-1]
        return [(round(cx + rx_ * math.cos(a)), round(cy + ry_ * math.sin(a))) for a in angles]

    _polygon(pen, along(rx, ry) + along(rx - side, ry - top, True))


def _three(pen, width):
    # Two bowls open to the left, the upper one smaller, meeting at the waist and round over the top:
    # the uncial 3's flat top reads as a 5.
    top, bottom, waist = 1531, -20, 800
    cx = width / 2
    ry_up = (top - waist + BAR) / 2
    _arc(pen, cx - 30, top - ry_up, width / 2 - 190, ry_up, STEM, BAR, 155, -90)
    ry_lo = (waist - bottom) / 2
    _arc(pen, cx, bottom + ry_lo, width / 2 - 110, ry_lo, STEM, BAR, 90, -155)


def _five(pen, width):
    # A flat top, a straight back and an open bowl: the uncial 5 reads as a 3.
    top, bottom = 1511, -20
    rx, ry = width / 2 - 100, 470
    cx, cy = width / 2 + 20, bottom + ry
    left = cx - rx * 0.72
    _polygon(pen, [(left, top - BAR), (left, top), (width - 150, top), (width - 150, top - BAR)])
    _polygon(pen, [(left, top), (left + STEM, top), (left + STEM, cy + ry * 0.55), (left, cy + ry * 0.6)])
    _arc(pen, cx, cy, rx, ry, STEM, BAR, 140, -145)


def _seven(pen, width):
    # A flat top with a short drop at its left end and a straight stroke down: the uncial 7 reads as a
    # 2, and without the drop as a slash.
    top = 1511
    _polygon(pen, [(90, top - BAR), (90, top), (width - 90, top), (width - 90, top - BAR)])
    _polygon(pen, [(90, top - 380), (90, top), (90 + STEM * 0.8, top), (90 + STEM * 0.8, top - 380)])
    d = STEM * 1.2
    _polygon(pen, [(width - 90 - d, top - BAR), (width - 90, top - BAR), (width * 0.3 + d / 2, 0), (width * 0.3 - d / 2, 0)])


def _four(pen, width):
    # A stem, a crossbar and a diagonal that closes the top: the uncial 4, open at the top, reads as a
    # slash or an A.
    top, cy = 1511, 430
    xs = width * 0.62
    _polygon(pen, [(xs, 0), (xs, top), (xs + STEM, top), (xs + STEM, 0)])
    _polygon(pen, [(70, cy), (70, cy + BAR), (width - 70, cy + BAR), (width - 70, cy)])
    d = STEM * 1.15
    _polygon(pen, [(xs + STEM * 0.3, top), (xs + STEM * 0.3 + d, top), (70 + d, cy + BAR), (70, cy + BAR)])


def _six(pen, width):
    # A bowl at the foot whose stroke sweeps up the left and round over the top (the 9 turned round;
    # a straight stroke reads as the accent of an Ó).
    top, bottom = 1531, -20
    cx, rx, ry = width / 2, width / 2 - 130, 480
    cy = bottom + ry
    _ring(pen, cx, cy, rx, ry, STEM, BAR)
    _arc(pen, cx, cy, rx, top - cy, STEM, BAR, 180, 65)


def _nine(pen, width):
    # A bowl at the top whose tail sweeps down the right and round to the foot (a straight tail
    # reads as a 7, a hooked one as an a, and below a smaller bowl as a q).
    top, bottom = 1531, -20
    cx, rx, ry = width / 2, width / 2 - 130, 520
    cy = top - ry
    _ring(pen, cx, cy, rx, ry, STEM, BAR)
    _arc(pen, cx, cy, rx, cy - bottom, STEM, BAR, 0, -115)


def _dot(pen, glyph, index):
    # The dot of i and j, drawn larger and a little higher so that it stays apart from the stem.
    coords, ends = glyph.coordinates, glyph.endPtsOfContours
    start = ends[index - 1] + 1 if index else 0
    xs = [x for x, _ in coords[start:ends[index] + 1]]
    cx = (min(xs) + max(xs)) / 2
    _ellipse(pen, cx, 1560, 175, 155)


def _one(pen):
    # A stem with a flag and a foot, unlike l and I.
    x0 = 330
    _polygon(pen, [(x0, 0), (x0, 1511), (x0 + STEM, 1511), (x0 + STEM, 0)])
    _polygon(pen, [(x0 + 20, 1511), (x0 + STEM, 1511), (x0 + 40, 1230), (80, 1080), (60, 1180)])
    _polygon(pen, [(120, 0), (120, BAR), (x0 + STEM + 230, BAR), (x0 + STEM + 230, 0)])


def _z(pen, left, right, height):
    # A plain z of three strokes: the uncial one reads as a 2.
    _polygon(pen, [(left + 30, height - BAR), (left + 30, height), (right - 20, height), (right - 20, height - BAR)])
    _polygon(pen, [(left, 0), (left, BAR), (right, BAR), (right, 0)])
    d = STEM * 1.35
    _polygon(pen, [(right - 20 - d, height - BAR), (right - 20, height - BAR), (left + d, BAR), (left, BAR)])


def _b(pen, width):
    # A stem and two bowls, the upper one smaller, with a plain waist: the uncial B reads as a D.
    top, bottom, waist, x0 = 1511, 0, 800, 200
    _polygon(pen, [(x0, bottom), (x0, top), (x0 + STEM, top), (x0 + STEM, bottom)])
    for low, high, right in ((waist - BAR, top, width - 250), (bottom, waist, width - 130)):
        ry = (high - low) / 2
        cx = right - ry * 0.9
        _polygon(pen, [(x0, high - BAR), (x0, high), (cx, high), (cx, high - BAR)])
        _polygon(pen, [(x0, low), (x0, low + BAR), (cx, low + BAR), (cx, low)])
        _arc(pen, cx - 1, low + ry, right - cx, ry, STEM, BAR, 90, -90)


def _k(pen, width):
    # A stem, an arm up to the right and a leg down to the right from its middle: the uncial K reads
    # as an R at 32 points.
    top, x0, middle = 1511, 200, 700
    _polygon(pen, [(x0, 0), (x0, top), (x0 + STEM, top), (x0 + STEM, 0)])
    d = STEM * 1.25
    _polygon(pen, [(x0 + STEM, middle), (x0 + STEM, middle + d), (width - 150, top), (width - 150 - d, top)])
    _polygon(pen, [(x0 + STEM, middle + d * 0.9), (x0 + STEM + d, middle + d * 0.9), (width - 110, 0), (width - 110 - d, 0)])


def redraw_for_reading(font):
    # The uncial face's own figures and z read wrong at 16 points (0 as O, 1 as l, 3 as 5, 4 as a slash,
    # 5 as 3, 7 and z as 2, 8 and 6 as two glyphs), its B as D and its K as R, and its dots of i and j
    # merge with their stems. Each glyph is replaced whole; ž and Ž keep their carons, i and j their stems.
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    glyf, hmtx, cmap = font["glyf"], font["hmtx"], font.getBestCmap()
    glyph_set = font.getGlyphSet()

    def replace(ch, draw, advance=None, keep_contours=()):
        name = cmap[ord(ch)]
        pen = TTGlyphPen(glyph_set)
        draw(pen)
        old = glyf[name]
        if keep_contours:
            coords, ends, flags = old.coordinates, old.endPtsOfContours, old.flags
            start = 0
            for i, end in enumerate(ends):
                if i in keep_contours:
                    points = list(zip(coords[start:end + 1], flags[start:end + 1]))
                    _copy_contour(pen, points)
                start = end + 1
        new = pen.glyph()
        glyf[name] = new
        new.recalcBounds(glyf)
        adv = advance if advance is not None else hmtx[name][0]
        hmtx[name] = (adv, new.xMin if new.numberOfContours else 0)

    replace("0", lambda pen: _zero(pen, 1120), 1120)
    replace("8", lambda pen: _eight(pen, 1344))
    replace("3", lambda pen: _three(pen, hmtx[cmap[ord("3")]][0]))
    replace("5", lambda pen: _five(pen, 1376))
    replace("7", lambda pen: _seven(pen, 1163))
    replace("4", lambda pen: _four(pen, hmtx[cmap[ord("4")]][0]))
    replace("6", lambda pen: _six(pen, 1344), 1344)
    replace("9", lambda pen: _nine(pen, 1344), 1344)
    for ch in "ij":
        glyph = glyf[cmap[ord(ch)]]
        replace(ch, lambda pen, g=glyph: _dot(pen, g, 1), keep_contours=(0,))
    replace("1", _one, 920)
    replace("B", lambda pen: _b(pen, hmtx[cmap[ord("B")]][0]))
    replace("K", lambda pen: _k(pen, hmtx[cmap[ord("K")]][0]))
    replace("z", lambda pen: _z(pen, 70, 1011, 1100))
    replace("Z", lambda pen: _z(pen, 70, 1230, 1511))
    replace("ž", lambda pen: _z(pen, 70, 1011, 1100), keep_contours=(1,))
    replace("Ž", lambda pen: _z(pen, 70, 1230, 1511), keep_contours=(1,))


def _copy_contour(pen, points):
    # A TrueType contour (points with on-curve flags) drawn again through a pen.
    on = [bool(f & 1) for _, f in points]
    pts = [p for p, _ in points]
    if not any(on):
        pen.qCurveTo(*pts, None)
        pen.closePath()
        return
    first = on.index(True)
    pts = pts[first:] + pts[:first]
    on = on[first:] + on[:first]
    pen.moveTo(pts[0])
    off = []
    for p, o in zip(pts[1:] + pts[:1], on[1:] + on[:1]):
        if o:
            if off:
                pen.qCurveTo(*off, p)
                off = []
            else:
                pen.lineTo(p)
        else:
            off.append(p)
    if off:
        pen.qCurveTo(*off, pts[0])
    pen.closePath()


def ink_range(font):
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    low, high = 0, 0
    for ch in GAME_CHARACTERS:
        name = cmap.get(ord(ch))
        if name is None:
            sys.exit("shape_font: the font has no glyph for %r" % ch)
        pen = BoundsPen(glyph_set)
        glyph_set[name].draw(pen)
        if pen.bounds:
            low = min(low, pen.bounds[1])
            high = max(high, pen.bounds[3])
    return low, high


def percent(f):
    return "%g%%" % round(f * 100, 1)


def shape(src, dst, sx, sy, family, redraw=False, zero=None):
    font = TTFont(src)
    upm = font["head"].unitsPerEm
    original = font["name"].getDebugName(4) or font["name"].getDebugName(1)
    # Every change, in the order made: the name table carries the list and the font's notice beside it
    # (dist/fonts/*.LICENSE.txt) lists the same, as the fonts' licences ask of a modified version.
    changes = []
    if "glyf" not in font:
        to_truetype(font)
        changes.append("CFF outlines converted to TrueType outlines")
    if redraw:
        changes.append("glyphs of 0 1 3 5 6 7 8 9 B K z Z ž Ž and the dots of i and j drawn anew")
    if zero:
        changes.append("0 narrowed to %s of its width" % percent(zero))
    changes.append("scaled to %s across and %s up" % (percent(sx), percent(sy)))
    changes.append("ascent and descent set to the ink of the game's characters, no line gap")
    changes.append("hinting removed")
    changes.append("kerning and positioning tables removed")
    changes.append("renamed %s" % family)
    if redraw:
        redraw_for_reading(font)
    if zero:
        narrow_zero(font, zero)
    scale_glyf(font, sx, sy)
    drop_hinting(font)
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        advance, lsb = hmtx[name]
        hmtx[name] = (round(advance * sx), round(lsb * sx))
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        hmtx[name] = (hmtx[name][0], glyph.xMin if glyph.numberOfContours != 0 else 0)
    # Positioning and device tables describe the unscaled glyphs; SDL_ttf reads none of them.
    for table in ("GPOS", "FFTM", "hdmx", "LTSH", "VDMX", "kern"):
        if table in font:
            del font[table]

    low, high = ink_range(font)
    margin = math.ceil(HINTING_MARGIN * upm)
    ascent = math.ceil(high) + margin
    descent = math.ceil(-low) + margin
    # One unit short of the em, so that the rounding of the scaled height never adds a pixel.
    if ascent + descent > upm - 1:
        sys.exit("shape_font: ink from %d to %d does not fit the em of %d at Y scale %g" % (low, high, upm, sy))
    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    hhea.advanceWidthMax = max(advance for advance, _ in hmtx.metrics.values())
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.xAvgCharWidth = round(os2.xAvgCharWidth * sx)
    for attr in ("sxHeight", "sCapHeight"):
        if hasattr(os2, attr):
            setattr(os2, attr, round(getattr(os2, attr) * sy))

    # The modified face names itself anew wherever a name is shown (the OFL reserves Klaudia; the GUST
    # licence asks a derived font to be renamed) and says what it is made from, and how.
    name = font["name"]
    for record in name.names:
        if record.nameID in (1, 4, 16, 18):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " shaped"
        elif record.nameID == 5:
            record.string = str(record) + "; modified for Kesh"
    description = "Modified version of %s, made for Kesh by art/shape_font.py: %s." % (original, "; ".join(changes))
    name.setName(description, 10, 3, 1, 0x409)  # Windows, Unicode, English: where FreeType and tools read it
    font.save(dst)


if __name__ == "__main__":
    options = sys.argv[6:]
    zero = next((float(o.split("=")[1]) for o in options if o.startswith("--narrow-zero=")), None)
    shape(sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5],
          "--redraw-for-reading" in options, zero)
