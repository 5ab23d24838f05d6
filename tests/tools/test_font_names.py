# SPDX-License-Identifier: GPL-3.0-or-later
"""The shaped fonts of the staged tree say that they are modified: no name that a user is shown is the
original face's (the OFL reserves Klaudia; the GUST licence asks a derived font to be renamed), and
the description (name 10) lists the changes, each of which the font's notice beside it lists too.

Usage: test_font_names.py TREE"""
import re
import sys

from fontTools.ttLib import TTFont

ORIGINALS = {"UOT": ("Kesh Uncial", "Klaudia"), "bookos": ("Kesh Book", "TeX Gyre", "Bonum", "TeXGyre")}
SHOWN = (1, 3, 4, 6, 16, 17, 18)


def flat(text):
    return re.sub(r"\s+", " ", text)


def main(tree):
    failures = []
    for stem, (family, *originals) in ORIGINALS.items():
        font = TTFont("%s/fonts/%s.ttf" % (tree, stem))
        names = font["name"]
        for record in names.names:
            text = record.toUnicode()
            if record.nameID in SHOWN and any(o in text for o in originals):
                failures.append("%s.ttf: name %d is still %r" % (stem, record.nameID, text))
        if names.getDebugName(1) != family:
            failures.append("%s.ttf: family %r, not %r" % (stem, names.getDebugName(1), family))
        description = names.getDebugName(10) or ""
        if not description.startswith("Modified version of "):
            failures.append("%s.ttf: name 10 does not say it is modified: %r" % (stem, description))
            continue
        notice = flat(open("%s/fonts/%s.LICENSE.txt" % (tree, stem), encoding="utf-8").read())
        for change in description.split(": ", 1)[1].rstrip(".").split("; "):
            if flat(change) not in notice:
                failures.append("%s.LICENSE.txt does not list the change %r" % (stem, change))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
