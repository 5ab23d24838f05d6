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
would run into each other. TrueType outlines are scaled in place, so their hinting still snaps stems to
whole pixels; CFF outlines are drawn anew through a scaling pen (their stem hints are dropped).

Usage: shape_font.py SOURCE OUTPUT XSCALE YSCALE FAMILY
"""
import math
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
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


def scale_cff(font, sx, sy):
    cff = font["CFF "].cff
    top = cff[cff.fontNames[0]]
    glyph_set = font.getGlyphSet()
    private = top.Private
    scaled = {}
    for name in font.getGlyphOrder():
        advance, _ = font["hmtx"][name]
        pen = T2CharStringPen(round(advance * sx), glyph_set)
        glyph_set[name].draw(TransformPen(pen, (sx, 0, 0, sy, 0, 0)))
        scaled[name] = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)
    # The new programs carry their widths whole and call no subroutines.
    private.nominalWidthX = 0
    private.defaultWidthX = 0
    if hasattr(private, "Subrs"):
        del private.Subrs
    cff.GlobalSubrs.clear()
    strings = top.CharStrings
    for name, program in scaled.items():
        strings[name] = program
    for key in ("BlueValues", "OtherBlues", "FamilyBlues", "FamilyOtherBlues", "StdHW", "StemSnapH"):
        if hasattr(private, key):
            value = getattr(private, key)
            setattr(private, key, [round(v * sy) for v in value] if isinstance(value, list) else round(value * sy))
    for key in ("StdVW", "StemSnapV"):
        if hasattr(private, key):
            value = getattr(private, key)
            setattr(private, key, [round(v * sx) for v in value] if isinstance(value, list) else round(value * sx))
    top.FontBBox = [round(top.FontBBox[0] * sx), round(top.FontBBox[1] * sy),
                    round(top.FontBBox[2] * sx), round(top.FontBBox[3] * sy)]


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


def shape(src, dst, sx, sy, family):
    font = TTFont(src)
    upm = font["head"].unitsPerEm
    if "glyf" in font:
        scale_glyf(font, sx, sy)
    else:
        scale_cff(font, sx, sy)
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        advance, lsb = hmtx[name]
        hmtx[name] = (round(advance * sx), round(lsb * sx))
    if "glyf" in font:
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

    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " shaped"
    font.save(dst)


if __name__ == "__main__":
    shape(sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5])
