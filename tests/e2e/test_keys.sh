#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keys through the real program and X: a game menu key opens a screen and Esc comes back to the same
# picture, + steps the amount, T ends the turn, and Page Down leads through the news to the game menu.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
start_to_main_menu Kamen Skala
new_game_from_menu

keys b
wait_new_picture "$E2E_TMP/game_menu.png" "$E2E_TMP/buildings.png"
keys Escape
wait_new_picture "$E2E_TMP/buildings.png" "$E2E_TMP/back.png"
cmp -s "$E2E_TMP/back.png" "$E2E_TMP/game_menu.png" || fail "Esc did not lead back to the game menu"

keys 2
wait_new_picture "$E2E_TMP/back.png" "$E2E_TMP/people.png"
keys plus
wait_changed "$E2E_TMP/people.png" "$E2E_TMP/people_plus.png"
keys Escape
wait_new_picture "$E2E_TMP/people_plus.png" "$E2E_TMP/back2.png"

keys t
wait_file "$WORK/games/Kamen.Skala.save"
wait_new_picture "$E2E_TMP/back2.png" "$E2E_TMP/home_news.png"
keys Next
wait_new_picture "$E2E_TMP/home_news.png" "$E2E_TMP/action_news.png"
keys Next
wait_new_picture "$E2E_TMP/action_news.png" "$E2E_TMP/after.png"
[ "$(pixel_of "$E2E_TMP/after.png" 5 300)" = "$(pixel_of "$E2E_TMP/game_menu.png" 5 300)" ] ||
    fail "Page Down did not lead through the news to the game menu"

close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
echo "ok"
