# SPDX-License-Identifier: GPL-3.0-or-later
# kesh-history over the per-turn copies of a scripted game: five pages with the right number of series,
# whole counts on every axis and the small ones readable on the symlog pages; a copy that fails its checks
# is named and left out, and the exit status says so.
set -u
: "${KESH_HISTORY:?}" "${KESH_SCRIPTED_GAMES:?}" "${KESH_TREE:?}"
tmp=$(mktemp -d /tmp/kesh-history-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/games"
KESH_GAMES_OUT=$tmp/games KESH_TRACE=defend,3,1 "$KESH_SCRIPTED_GAMES" "$KESH_TREE" 1 12 >/dev/null ||
    fail "the scripted game did not play"
save=$tmp/games/Hrac.Kraj.save
[ -f "$save.testc" ] || fail "no copies: $(ls "$tmp/games")"
/usr/bin/python3 "$KESH_HISTORY" "$save" "$tmp/out" >/dev/null || fail "good copies refused"
for page in goods:18 people:23 buildings:8 army:5 dragons:8; do
    f=$tmp/out/${page%:*}.png
    [ "$(identify -format '%[Kesh-Series]' "$f" 2>/dev/null)" = "${page#*:}" ] || fail "$f: not ${page#*:} series"
    ticks=$(identify -format '%[Kesh-Ticks]' "$f")
    # Counts are whole: no 0.2 steps on a page of zeros, no 10^1 labels.
    grep -qE '^[0-9]+( [0-9]+)*$' <<<"$ticks" || fail "$f: axis labels $ticks"
done
# The goods run from a few to hundreds: between 0 and 10 the axis is labelled too.
grep -qw 5 <<<"$(identify -format '%[Kesh-Ticks]' "$tmp/out/goods.png")" ||
    fail "goods page labels only $(identify -format '%[Kesh-Ticks]' "$tmp/out/goods.png")"

# The pages speak the game's Czech, English under an English locale and German under a German one.
title() { /usr/bin/python3 -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).text["Title"])' "$1"; }
[ "$(title "$tmp/out/goods.png")" = "Hrac.Kraj: Zboží" ] || fail "goods page titled $(title "$tmp/out/goods.png")"
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 /usr/bin/python3 "$KESH_HISTORY" "$save" "$tmp/en" >/dev/null ||
    fail "good copies refused under English"
[ "$(title "$tmp/en/goods.png")" = "Hrac.Kraj: Goods" ] ||
    fail "goods page titled $(title "$tmp/en/goods.png") under English"
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 /usr/bin/python3 "$KESH_HISTORY" "$save" "$tmp/de" >/dev/null ||
    fail "good copies refused under German"
[ "$(title "$tmp/de/goods.png")" = "Hrac.Kraj: Waren" ] ||
    fail "goods page titled $(title "$tmp/de/goods.png") under German"

# A game of one turn: the turn axis is labelled with whole turns around it.
mkdir "$tmp/one"
cp "$save.test5" "$tmp/one/Hrac.Kraj.save.test5"
/usr/bin/python3 "$KESH_HISTORY" "$tmp/one/Hrac.Kraj.save" "$tmp/one/out" >/dev/null || fail "one copy refused"
turns=$(identify -format '%[Kesh-Turn-Ticks]' "$tmp/one/out/army.png")
grep -qE '^[0-9]+( [0-9]+)+$' <<<"$turns" || fail "one turn's axis is labelled $turns"

sed -i '3s/^[0-9-]*/777/' "$save.test5"
/usr/bin/python3 "$KESH_HISTORY" "$save" "$tmp/out" >/dev/null 2>"$tmp/err" && fail "an edited copy passed"
grep -q "Hrac.Kraj.save.test5: left out: line 3 (slot 2): the check number does not match" "$tmp/err" ||
    fail "the edited copy was not named: $(cat "$tmp/err")"
echo ok
