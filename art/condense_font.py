"""Narrows a TrueType font horizontally and renames it.

The screens' layouts were made for a narrower face than Klaudia: at the game's point sizes its column
headings run into each other. A horizontally condensed Klaudia keeps the uncial look and the accents of
the capitals (which SDL_ttf cuts off above the ascent) and fits the columns. The font's hinting is kept: it still snaps the stems to whole pixels, which
keeps small text crisp (without it no pixel of a thin stroke is fully covered).

Usage: condense_font.py SOURCE.ttf OUTPUT.ttf FACTOR FAMILY
"""
import sys

from fontTools.ttLib import TTFont


def condense(src, dst, factor, family):
    font = TTFont(src)
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for comp in glyph.components:
                comp.x = round(comp.x * factor)
        elif glyph.numberOfContours > 0:
            coords = glyph.coordinates
            for i, (x, y) in enumerate(coords):
                coords[i] = (round(x * factor), y)
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        lsb = glyph.xMin if glyph.numberOfContours != 0 else 0
        hmtx[name] = (round(advance * factor), lsb)
    # Positioning and device tables describe the unscaled widths; SDL_ttf reads none of them.
    for table in ("GPOS", "FFTM", "hdmx", "LTSH", "VDMX"):
        if table in font:
            del font[table]
    if "kern" in font:
        for sub in font["kern"].kernTables:
            sub.kernTable = {pair: round(v * factor) for pair, v in sub.kernTable.items()}
    font["OS/2"].xAvgCharWidth = round(font["OS/2"].xAvgCharWidth * factor)
    font["hhea"].advanceWidthMax = round(font["hhea"].advanceWidthMax * factor)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
        elif record.nameID == 3:
            record.string = family + " condensed"
    font.save(dst)


if __name__ == "__main__":
    condense(sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4])
