#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kesh-history SAVEGAME [OUT_DIR]: draws how a realm went from its per-turn copies
(SAVEGAME.testN, N the turn in hexadecimal): goods, people by profession, buildings, army and dragons by
stage over the turns, one PNG page each. Every copy is first read by kesh-check, the game's own reader;
a copy that fails is named with the reason and left out of the plots, never silently."""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

VERSION = "1.0"

# Slots of the saved-state record, and the names the game's screens give them, in panels of a few
# series each (the chains of production) so that every line on an axis can be told apart.
GOODS = (53, [("Kov", ["ruda", "železo", "zbraně"]),
              ("Jídlo", ["obilí", "mouka", "jídlo", "ryby", "maso", "zvěřina"]),
              ("Stavivo", ["surový kámen", "kámen", "klády", "dřevo"]),
              ("Zlato a magie", ["zlatá ruda", "surové zlato", "zlato", "surová magie", "magie"])])
PEOPLE = (30, [("Kov", ["Havíři", "Slévači", "Zbrojaři"]),
               ("Jídlo", ["Farmáři", "Mlynáři", "Pekaři", "Rybáři", "Lovci", "Řezníci", "Kuchaři"]),
               ("Stavba", ["Horníci", "Kameníci", "Zedníci", "Dřevorubci", "Truhláři", "Stavitelé lodí"]),
               ("Zlato a magie", ["Zlatokopové", "Alchymisté", "Zlatníci", "Adepti", "Druidi", "Mágové"]),
               ("Bez práce", ["bez práce"])])
BUILDINGS = (22, [(None, ["Domy", "Dílny", "Hrad", "Obranné věže", "Přístavy", "Majáky", "Dračí pelíšky",
                          "Dračí doupata"])])
ARMY = (12, [(None, ["rytíři", "těžká jízda", "zloději", "lodě", "stíny"])])
DRAGONS = (0, [(None, ["stupeň %d"])])
PAGES = [("goods", "Zboží", GOODS, True), ("people", "Lid podle profesí", PEOPLE, True),
         ("buildings", "Budovy", BUILDINGS, False), ("army", "Armáda", ARMY, False),
         ("dragons", "Draci podle stupně", DRAGONS, False)]
# The pages' words in English, for an English locale; the game's own Czech otherwise.
ENGLISH = {
    "Kov": "Metal", "Jídlo": "Food", "Stavivo": "Building materials", "Zlato a magie": "Gold and magic",
    "Stavba": "Building", "Bez práce": "Without work", "ruda": "iron ore", "železo": "iron",
    "zbraně": "weapons", "obilí": "grain", "mouka": "flour", "jídlo": "food", "ryby": "fish", "maso": "meat",
    "zvěřina": "game", "surový kámen": "rough stone", "kámen": "stone", "klády": "logs", "dřevo": "wood",
    "zlatá ruda": "gold ore", "surové zlato": "raw gold", "zlato": "gold", "surová magie": "raw magic",
    "magie": "magic", "Havíři": "Ore miners", "Slévači": "Smelters", "Zbrojaři": "Armourers",
    "Farmáři": "Farmers", "Mlynáři": "Millers", "Pekaři": "Bakers", "Rybáři": "Fishermen", "Lovci": "Hunters",
    "Řezníci": "Butchers", "Kuchaři": "Cooks", "Horníci": "Quarrymen", "Kameníci": "Stonecutters",
    "Zedníci": "Masons", "Dřevorubci": "Woodcutters", "Truhláři": "Carpenters",
    "Stavitelé lodí": "Shipwrights", "Zlatokopové": "Gold diggers", "Alchymisté": "Alchemists",
    "Zlatníci": "Goldsmiths", "Adepti": "Adepts", "Druidi": "Druids", "Mágové": "Mages",
    "bez práce": "without work", "Domy": "Houses", "Dílny": "Workshops", "Hrad": "Castle",
    "Obranné věže": "Defence towers", "Přístavy": "Ports", "Majáky": "Lighthouses",
    "Dračí pelíšky": "Dragon lairs", "Dračí doupata": "Dragon dens", "rytíři": "knights",
    "těžká jízda": "horsemen", "zloději": "thieves", "lodě": "ships", "stíny": "shadows",
    "Zboží": "Goods", "Lid podle profesí": "People by profession", "Budovy": "Buildings",
    "Armáda": "Army", "Draci podle stupně": "Dragons by stage", "počet": "count", "tah": "turn",
    "stupeň %d": "stage %d",
}
# And in German, for a German locale.
GERMAN = {
    "Kov": "Metall", "Jídlo": "Nahrung", "Stavivo": "Baustoffe", "Zlato a magie": "Gold und Magie",
    "Stavba": "Bau", "Bez práce": "Ohne Arbeit", "ruda": "Eisenerz", "železo": "Eisen",
    "zbraně": "Waffen", "obilí": "Getreide", "mouka": "Mehl", "jídlo": "Nahrung", "ryby": "Fisch",
    "maso": "Fleisch", "zvěřina": "Wild", "surový kámen": "Bruchstein", "kámen": "Stein", "klády": "Stämme",
    "dřevo": "Holz", "zlatá ruda": "Golderz", "surové zlato": "Rohgold", "zlato": "Gold",
    "surová magie": "Rohmagie", "magie": "Magie", "Havíři": "Bergleute", "Slévači": "Schmelzer",
    "Zbrojaři": "Schmiede", "Farmáři": "Bauern", "Mlynáři": "Müller", "Pekaři": "Bäcker",
    "Rybáři": "Fischer", "Lovci": "Jäger", "Řezníci": "Metzger", "Kuchaři": "Köche",
    "Horníci": "Steinbrecher", "Kameníci": "Steinmetze", "Zedníci": "Maurer", "Dřevorubci": "Holzfäller",
    "Truhláři": "Schreiner", "Stavitelé lodí": "Schiffbauer", "Zlatokopové": "Goldgräber",
    "Alchymisté": "Alchemisten", "Zlatníci": "Goldschmiede", "Adepti": "Adepten", "Druidi": "Druiden",
    "Mágové": "Magier", "bez práce": "ohne Arbeit", "Domy": "Häuser", "Dílny": "Werkstätten",
    "Hrad": "Burg", "Obranné věže": "Wehrtürme", "Přístavy": "Häfen", "Majáky": "Leuchttürme",
    "Dračí pelíšky": "Drachenkrippen", "Dračí doupata": "Drachenhöhlen", "rytíři": "Ritter",
    "těžká jízda": "Reiter", "zloději": "Diebe", "lodě": "Schiffe", "stíny": "Schatten",
    "Zboží": "Waren", "Lid podle profesí": "Volk nach Berufen", "Budovy": "Gebäude",
    "Armáda": "Heer", "Draci podle stupně": "Drachen nach Stufe", "počet": "Anzahl", "tah": "Runde",
    "stupeň %d": "Stufe %d",
}
WORDS = {"en": ENGLISH, "de": GERMAN}


def words():
    """The table of the language the locale asks for, chosen as gettext programs choose (the first set
    of LANGUAGE, LC_ALL, LC_MESSAGES and LANG), or None for the game's own Czech."""
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        value = os.environ.get(name, "")
        if value:
            return WORDS.get(value.split(":")[0].lower()[:2])
    return None


def word(text):
    table = words()
    return table.get(text, text) if table else text


# Within a panel each series differs from its neighbours in colour, line style and marker.
COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#17becf", "#e377c2"]
STYLES = ["-", "--", "-.", ":"]
MARKERS = ["o", "s", "^", "v", "D", "x", "P", "*"]
TURN_SLOT = 76


def checker():
    """$KESH_CHECK, else kesh-check beside this program (installed or in the build folder), else on the
    PATH."""
    if os.environ.get("KESH_CHECK"):
        return os.environ["KESH_CHECK"]
    here = os.path.dirname(os.path.realpath(sys.argv[0]))
    for name in ("kesh-check", "kesh_check"):
        for folder in (here, os.path.join(here, "..", "build")):
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK):
                return path
    return shutil.which("kesh-check")


def copies_of(savegame):
    found = []
    for path in glob.glob(glob.escape(savegame) + ".test*"):
        m = re.fullmatch(r"[0-9a-f]+", path[len(savegame) + 5:])
        if m:
            found.append((int(m.group(0), 16), path))
        else:
            print("%s: skipped, the name holds no turn in hexadecimal" % path, file=sys.stderr)
    return sorted(found)


def draw_page(plt, path, title, turns, records, first, panels, log):
    from matplotlib import ticker
    # One panel under the other, each with its legend to its right.
    fig, axes = plt.subplots(len(panels), 1, figsize=(11, 2.7 * len(panels) + 1.2 if len(panels) > 1 else 6.5),
                             squeeze=False)
    slot, shown, ticks, turn_ticks = first, 0, [], []
    for n, ax in enumerate(axes.flat):
        heading, labels = panels[n]
        if labels == ["stupeň %d"]:
            labels = [word("stupeň %d") % s for s in range(8)]
        labels = [word(label) for label in labels]
        top = 0
        for i, label in enumerate(labels):
            values = [r[slot] for r in records]
            slot += 1
            top = max([top] + values)
            ax.plot(turns, values, label=label, color=COLOURS[i % len(COLOURS)],
                    linestyle=STYLES[i % len(STYLES)], marker=MARKERS[i % len(MARKERS)], markersize=4,
                    markevery=max(1, len(turns) // 12), linewidth=1.6)
        shown += len(labels)
        if log and top > 10:
            # Linear up to 1, then every 1, 2 and 5 of each power of ten: small counts stay readable.
            ax.set_yscale("symlog", linthresh=1, linscale=0.5)
            ax.yaxis.set_major_locator(ticker.SymmetricalLogLocator(base=10, linthresh=1, subs=[1, 2, 5]))
            ax.yaxis.set_minor_locator(ticker.NullLocator())
        else:
            ax.yaxis.set_major_locator(ticker.MaxNLocator(integer=True, min_n_ticks=2))
        # Counts are never negative, and a panel of zeros still shows whole numbers.
        if log and top > 10:
            nice = 10
            while nice < top * 1.05:
                nice = nice * 5 // 2 if str(nice)[0] == "2" else nice * 2
            ax.set_ylim(bottom=0, top=nice)
        else:
            ax.set_ylim(bottom=0, top=max(1, top) * 1.1)
        ax.yaxis.set_major_formatter(ticker.FuncFormatter(lambda v, _: "%d" % round(v)))
        # Turns are whole: a game of one turn still gets a whole turn on either side, not 1.9 to 2.1.
        ax.xaxis.set_major_locator(ticker.MaxNLocator(integer=True))
        ax.xaxis.set_major_formatter(ticker.FuncFormatter(lambda v, _: "%d" % round(v)))
        if min(turns) == max(turns):
            ax.set_xlim(turns[0] - 1, turns[0] + 1)
        if heading:
            ax.set_title(word(heading), fontsize=10)
        ax.set_ylabel(word("počet"))
        ax.grid(alpha=0.3)
        ax.set_xlabel(word("tah"))
        ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize=9, borderaxespad=0)
        fig.canvas.draw()
        ticks += [t.get_text() for t in ax.get_yticklabels() if t.get_text()]
        turn_ticks += [t.get_text() for t in ax.get_xticklabels() if t.get_text()]
    fig.suptitle(title)
    # Room for the page's title above the first panel's.
    fig.tight_layout(rect=(0, 0, 1, 1 - 0.4 / fig.get_figheight()))
    # The number of drawn series and the counts on the axes travel in the file, for whoever checks it.
    fig.savefig(path, dpi=90, metadata={"Title": title, "Kesh-Series": str(shown),
                                        "Kesh-Ticks": " ".join(ticks), "Kesh-Turn-Ticks": " ".join(turn_ticks)})
    plt.close(fig)


def main(argv):
    parser = argparse.ArgumentParser(
        prog="kesh-history",
        description="Draws how a Kesh realm went, turn by turn, from its per-turn copies SAVEGAME.testN: "
                    "one PNG page each of goods, people, buildings, army and dragons.",
        epilog="Exit status: 0 every copy drawn, 1 a copy left out or nothing to draw, 2 a wrong "
               "command line.")
    parser.add_argument("savegame", metavar="SAVEGAME",
                        help="the game's savegame, e.g. ~/.local/share/kesh/games/Jan.Kraj.save")
    parser.add_argument("out", metavar="OUT_DIR", nargs="?", default=".",
                        help="where the pages go (default: the current folder)")
    parser.add_argument("--version", action="version", version="kesh-history " + VERSION)
    for a in argv[1:]:
        if a == "--":
            break
        if a.startswith("-") and a not in ("-h", "--help", "--version"):
            parser.error("unknown option %s" % a)
    args = parser.parse_args(argv[1:])
    savegame, out = args.savegame, args.out
    check = checker()
    if not check:
        print("kesh-history: kesh-check not found", file=sys.stderr)
        return 1
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("kesh-history: needs matplotlib (apt-get install python3-matplotlib)", file=sys.stderr)
        return 1

    turns, records, refused = [], [], 0
    for turn, path in copies_of(savegame):
        # The path goes to the checker as one argument, never through a shell.
        r = subprocess.run([check, path], capture_output=True, text=True)
        if r.returncode != 0:
            print("%s: left out: %s" % (path, r.stdout.strip().split(": ", 1)[-1]), file=sys.stderr)
            refused += 1
            continue
        with open(path, encoding="ascii") as f:
            values = [int(line.split()[0]) for line in f if line.strip()][:128]
        turns.append(values[TURN_SLOT])
        records.append(values)
    if not records:
        print("kesh-history: %s: no per-turn copy to draw (%d refused)" % (savegame, refused), file=sys.stderr)
        return 1

    os.makedirs(out, exist_ok=True)
    title = os.path.basename(savegame)[: -len(".save")] if savegame.endswith(".save") else savegame
    for name, heading, (first, panels), log in PAGES:
        draw_page(plt, os.path.join(out, name + ".png"), "%s: %s" % (title, word(heading)), turns, records, first,
                  panels, log)
        print(os.path.join(out, name + ".png"))
    if refused:
        print("kesh-history: %d per-turn copies failed their checks and are left out" % refused, file=sys.stderr)
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
