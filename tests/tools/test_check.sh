# SPDX-License-Identifier: GPL-3.0-or-later
# kesh-check over the files a real game leaves: a played game's savegame and copy, the staged rules
# and clauses, a hall of fame, name lists and the turn's reports are good (exit 0); a hand-edited
# savegame, a rules file cut short and damaged reports are named with their line (exit 1).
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

# A folder and a pipe in place of a savegame are refused at once (a pipe without a writer would hold a
# plain open forever), and a copy named by 16 hexadecimal digits (a turn of 2^60 or more, or
# a negative one) is known.
mkdir "$tmp/A.B.save"
mkfifo "$tmp/C.D.save"
cp games/Hrac.Kraj.save.test* "$tmp/Hrac.Kraj.save.testffffffffffffffff"
out=$(timeout 60 "$KESH_CHECK" "$tmp/A.B.save" "$tmp/C.D.save" "$tmp/Hrac.Kraj.save.testffffffffffffffff")
[ $? = 1 ] || fail "odd files: $out"
printf '%s\n' "$out" | grep -q 'A.B.save: a folder, not a file' || fail "a folder: $out"
printf '%s\n' "$out" | grep -q 'C.D.save: not a regular file (a pipe or a device)' || fail "a pipe: $out"
printf '%s\n' "$out" | grep -q 'testffffffffffffffff: slot 76 (the turn) holds [0-9]* but the file.s name says turn -1$' ||
    fail "a copy of 16 digits: $out"

# Counts agree with their nouns.
printf 'Hrac\n1700000000\n' >"$tmp/playerlist.temp"
out=$("$KESH_CHECK" "$tmp/playerlist.temp")
[ "$out" = "$tmp/playerlist.temp: good, 1 name" ] || fail "one name: $out"
# The turn's reports: a turn with one record of the enemy's spies and a quiet home report are good; the
# line of each fault is named.
printf '\n\nACTION\nspy_dra\n1\n0\n3\n' >gamedata/Hrac.Kraj.news
printf '00000' >gamedata/Hrac.Kraj.home
out=$("$KESH_CHECK" gamedata/Hrac.Kraj.news gamedata/Hrac.Kraj.home) || fail "good reports refused: $out"
[ "$out" = "gamedata/Hrac.Kraj.news: good, 1 record
gamedata/Hrac.Kraj.home: good, a quiet turn" ] || fail "good reports: $out"
while IFS='|' read -r file content expected; do
    printf "$content" >"gamedata/$file"
    out=$("$KESH_CHECK" "gamedata/$file")
    [ $? = 1 ] || fail "$file passed: $content: $out"
    grep -qF -- "$expected" <<<"$out" || fail "$file ($content): $out"
done <<'CASES'
A.B.news|\nstray\nACTION\nspy_dra\n1\n0\n3\n|line 2: text before the first ACTION record
A.B.news|\nACTION\nspy_dra\n7\n0\n|line 4: the side is "7", not 0 or 1
A.B.news|\nACTION\nspy_dra\n1\nyes\n|line 5: the success flag is "yes", not 0 or 1
A.B.news|\nACTION\nspy_dra\n1\n0\n3\n\nACTION\nno_such\n1\n0\n|line 8: record 2 ("no_such") makes no sentence
A.B.news|\nACTION\n\nACTION\nspy_dra\n1\n0\n|line 2: record 1 holds no report key
A.B.news||empty
A.B.home|0x001|flag 1 is "x", not 0 or 1
A.B.home|000|holds 3 characters
A.B.home|00\n111|holds 2 characters before its end or line end
CASES

# What the game reads the checker takes: five flags with a line end, a carriage return or a sixth
# character after them.
for content in '11111\n' '11111\r\n' '111111'; do
    printf "$content" >gamedata/A.B.home
    out=$("$KESH_CHECK" gamedata/A.B.home) || fail "a home report the game reads was refused: $content: $out"
    [ "$out" = "gamedata/A.B.home: good, 5 flags set" ] || fail "$content: $out"
done

# A damaged field is shown cut, never whole; a huge sparse name list is refused by its bound at once.
printf '\nACTION\nspy_dra\n%s\n' "$(head -c 1000000 /dev/zero | tr '\0' 7)" >gamedata/A.B.news
out=$("$KESH_CHECK" gamedata/A.B.news)
[ ${#out} -lt 200 ] || fail "a field of a megabyte printed whole (${#out} characters)"
grep -qF 'the side is "7777' <<<"$out" || fail "the cut field: $out"
truncate -s 2G "$tmp/playerlist.temp"
out=$(timeout 60 "$KESH_CHECK" "$tmp/playerlist.temp")
[ $? = 1 ] || fail "a sparse list of 2 GB: $out"
[ ${#out} -lt 200 ] || fail "a sparse list of 2 GB printed ${#out} characters"

"$KESH_CHECK" >/dev/null 2>&1
[ $? = 2 ] || fail "no files given is not a usage error"
echo ok
