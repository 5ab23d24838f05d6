#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by play-a-turn inside xvfb-run (DISPLAY set): the names typed, "Nová hra", the end-turn seal; the
# savegame, its per-turn copy and the turn's reports are good for kesh-check, and kesh-history draws
# the game's pages. The window is driven with the helpers of the end-to-end suite.
: "${DISPLAY:?}" "${HOME:?}"
KESH_BIN=$(command -v kesh) || { echo "FAIL: no kesh on the PATH" >&2; exit 1; }
KESH_TREE=$(mktemp -d)  # the launcher makes the player's folder; the suite's copy of a tree stays empty
. tests/e2e/lib.sh
. tests/e2e/play_lib.sh
folder=$HOME/.local/share/kesh

start_kesh
wait_loaded
enter_names Kamen Skala
wait_file "$folder/temp/plare.temp"
wait_idle
shot "$E2E_TMP/main_menu.png"
click 384 $MENU_NEW
wait_changed "$E2E_TMP/main_menu.png" "$E2E_TMP/game_menu.png"
wait_idle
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
