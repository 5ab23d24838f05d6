#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by play-a-turn and play-in-english inside xvfb-run (DISPLAY set): the names typed, "Nová hra", the
# end-turn seal; the savegame, its per-turn copy and the turn's reports are good for kesh-check, and
# kesh-history draws the game's pages. The window is driven with the helpers and places of the
# end-to-end suite (the source tree's tests/e2e: the installed package has no build tree).
# With "en": first the name screen under an English locale, under a Czech one and with --lang en over
# the Czech locale: the English pictures are the same and not the Czech one (the installed catalogue is
# found, and --lang wins over the locale); then the turn is played with --lang en.
: "${DISPLAY:?}" "${HOME:?}"
lang=${1:-cs}
KESH_BIN=$(command -v kesh) || { echo "FAIL: no kesh on the PATH" >&2; exit 1; }
KESH_TREE=$(mktemp -d)  # the launcher makes the player's folder; the suite's copy of a tree stays empty
. tests/e2e/lib.sh
. tests/e2e/play_lib.sh
folder=$HOME/.local/share/kesh
E2E_DATA=$folder

# The name screen's picture ($1) of the game started with the rest of the arguments.
name_screen() {
    local picture=$1
    shift
    start_kesh "$@"
    wait_loaded
    wait_idle
    shot "$picture"
    close_window
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the name screen"
}
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

args=()
if [ "$lang" = en ]; then
    export LANGUAGE= LC_ALL= LC_MESSAGES=
    LANG=en_GB.UTF-8 name_screen "$E2E_TMP/names_locale.png"
    LANG=cs_CZ.UTF-8 name_screen "$E2E_TMP/names_cs.png"
    LANG=cs_CZ.UTF-8 name_screen "$E2E_TMP/names_en.png" --lang en
    same_picture "$E2E_TMP/names_locale.png" "$E2E_TMP/names_en.png" ||
        fail "the name screen under an English locale is not the one of --lang en"
    same_picture "$E2E_TMP/names_cs.png" "$E2E_TMP/names_en.png" &&
        fail "the name screen with --lang en is the Czech one"
    export LANG=cs_CZ.UTF-8
    args=(--lang en)
fi

start_to_main_menu Kamen Skala "${args[@]}"
new_game_from_menu
end_turn
wait_file "$folder/games/Kamen.Skala.save"
wait_idle
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"

ls "$folder"/games/Kamen.Skala.save.test* >/dev/null 2>&1 || fail "no per-turn copy: $(ls "$folder/games")"
checked=$(kesh-check "$folder"/games/* "$folder"/gamedata/Kamen.Skala.* "$folder"/temp/*) ||
    fail "kesh-check refused the game's files: $checked"
echo "$checked"
grep -q 'Kamen.Skala.news: good' <<<"$checked" || fail "the news was not checked: $checked"
grep -q 'Kamen.Skala.home: good' <<<"$checked" || fail "the home report was not checked: $checked"

kesh-history "$folder/games/Kamen.Skala.save" "$E2E_TMP/pages" || fail "kesh-history ended with $?"
for page in goods people buildings army dragons; do
    [ "$(identify -format '%m' "$E2E_TMP/pages/$page.png")" = PNG ] || fail "no $page page"
done
echo ok
