# SPDX-License-Identifier: GPL-3.0-or-later
# kesh-check over the files a real game leaves: a played game's savegame and copy, the staged rules
# and clauses, a hall of fame and name lists are good (exit 0); a hand-edited savegame and a rules file
# cut short are named with their line (exit 1).
set -u
: "${KESH_CHECK:?}" "${KESH_E2E_SETUP:?}" "${KESH_TREE:?}"
tmp=$(mktemp -d /tmp/kesh-check-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$KESH_TREE" "$tmp/tree"
cd "$tmp/tree" && rm -rf games/* gamedata/* temp/*
SDL_VIDEODRIVER=dummy "$KESH_E2E_SETUP" save Hrac Kraj >/dev/null || fail "no game to check"
printf 'Hrac\nKraj\n' >temp/plare.temp
printf 'Hrac\n1700000000\n' >temp/playerlist.temp
out=$("$KESH_CHECK" games/* constdata/*.const clauses/actions.clauses temp/*) ||
    fail "good files refused: $out"
[ "$(printf '%s\n' "$out" | grep -c ': good, ')" = "$(printf '%s\n' "$out" | wc -l)" ] || fail "$out"

sed -i '77s/^[0-9-]*/999/' games/Hrac.Kraj.save
head -n 3 constdata/units.const >"$tmp/units.const"
out=$("$KESH_CHECK" games/Hrac.Kraj.save "$tmp/units.const" constdata/buildings.const)
[ $? = 1 ] || fail "edited files passed: $out"
printf '%s\n' "$out" | grep -q '^games/Hrac.Kraj.save: line 77 (slot 76): the check number does not match' ||
    fail "edited savegame: $out"
printf '%s\n' "$out" | grep -q 'units.const: key .* is missing' || fail "short rules: $out"
printf '%s\n' "$out" | grep -q '^constdata/buildings.const: good' || fail "good file among bad: $out"

"$KESH_CHECK" >/dev/null 2>&1
[ $? = 2 ] || fail "no files given is not a usage error"
echo ok
