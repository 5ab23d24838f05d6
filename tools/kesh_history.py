#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kesh-history SAVEGAME [OUT_DIR]: draws how a realm went from its per-turn copies
(SAVEGAME.testN, N the turn in hexadecimal): goods, people by profession, buildings, army and dragons by
stage over the turns, one PNG page each. Every copy is first read by kesh-check, the game's own reader;
a copy that fails is named with the reason and left out of the plots, never silently."""

import glob
import os
import re
import shutil
import subprocess
import sys

# Slots of the saved-state record, and the names the game's screens give them.
GOODS = (53, ["ruda", "železo", "zbraně", "obilí", "mouka", "jídlo", "ryby", "maso", "zvěřina",
              "surový kámen", "kámen", "klády", "dřevo", "zlatá ruda", "surové zlato", "zlato",
              "surová magie", "magie"])
PEOPLE = (30, ["Havíři", "Slévači", "Zbrojaři", "Farmáři", "Mlynáři", "Pekaři", "Rybáři", "Lovci",
               "Řezníci", "Kuchaři", "Horníci", "Kameníci", "Zedníci", "Dřevorubci", "Truhláři",
               "Stavitelé lodí", "Zlatokopové", "Alchymisté", "Zlatníci", "Adepti", "Druidi", "Mágové",
               "bez práce"])
BUILDINGS = (22, ["Domy", "Dílny", "Hrad", "Obranné věže", "Přístavy", "Majáky", "Dračí pelíšky",
                  "Dračí doupata"])
ARMY = (12, ["rytíři", "těžká jízda", "zloději", "lodě", "stíny"])
DRAGONS = (0, ["stupeň %d" % s for s in range(8)])
PAGES = [("goods", "Zboží", GOODS, True), ("people", "Lid podle profesí", PEOPLE, True),
         ("buildings", "Budovy", BUILDINGS, False), ("army", "Armáda", ARMY, False),
         ("dragons", "Draci podle stupně", DRAGONS, False)]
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


def main(argv):
    if len(argv) not in (2, 3) or argv[1].startswith("-"):
        print("usage: kesh-history SAVEGAME [OUT_DIR]   (e.g. ~/.local/share/kesh/games/Jan.Kraj.save)",
              file=sys.stderr)
        return 2
    savegame, out = argv[1], (argv[2] if len(argv) == 3 else ".")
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
    colours = plt.get_cmap("tab20").colors + plt.get_cmap("Dark2").colors
    for name, heading, (first, labels), log in PAGES:
        fig, ax = plt.subplots(figsize=(11, 6.5))
        for i, label in enumerate(labels):
            ax.plot(turns, [r[first + i] for r in records], label=label, color=colours[i % len(colours)],
                    linestyle=("-", "--", ":")[i // 10 % 3], marker="." if len(turns) < 40 else None)
        if log:
            ax.set_yscale("symlog", linthresh=10)
        ax.set_title("%s: %s" % (title, heading))
        ax.set_xlabel("kolo")
        ax.set_ylabel("počet")
        ax.xaxis.get_major_locator().set_params(integer=True)
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1), ncol=1 if len(labels) <= 12 else 2, fontsize=8)
        fig.tight_layout()
        # The number of drawn series travels in the file, for whoever checks the pages.
        fig.savefig(os.path.join(out, name + ".png"), dpi=90,
                    metadata={"Title": "%s: %s" % (title, heading), "Kesh-Series": str(len(ax.get_lines()))})
        plt.close(fig)
        print(os.path.join(out, name + ".png"))
    if refused:
        print("kesh-history: %d per-turn copies failed their checks and are left out" % refused, file=sys.stderr)
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
