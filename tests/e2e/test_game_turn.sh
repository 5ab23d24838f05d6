#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One turn of a new game through the real program: the end-turn circle runs the turn, the home news and
# the action news follow, and their ">>>>" lead back to the game menu.
. "$(dirname "$0")/lib.sh"

start_xvfb
start_to_main_menu Kamen Skala
new_game_from_menu
[ -f "$WORK/gamedata/Kamen.Skala.home" ] && fail "a report before the first turn"

# The end-turn circle, at a point near its rim.
click $GAME_END_TURN_RIM
home="$WORK/gamedata/Kamen.Skala.home"
# The savegame is the turn's last file: once it stands, the home report is complete.
wait_file "$WORK/games/Kamen.Skala.save"
[ -f "$home" ] || fail "the turn wrote no home report"
head -c 5 "$home" | grep -qE '^[01]{5}$' || fail "home report holds: $(cat "$home")"
wait_new_picture "$E2E_TMP/game_menu.png" "$E2E_TMP/home_news.png"

# ">>>>" at the bottom right, twice: home news, action news, back on the game menu.
click $HOME_NEWS_NEXT
wait_new_picture "$E2E_TMP/home_news.png" "$E2E_TMP/action_news.png"
click $ACTION_NEWS_NEXT
wait_new_picture "$E2E_TMP/action_news.png" "$E2E_TMP/back.png"
# The game menu's title bar is black text on the realm picture again; the news background is gone.
[ "$(pixel_of "$E2E_TMP/back.png" 5 300)" = "$(pixel_of "$E2E_TMP/game_menu.png" 5 300)" ] ||
    fail "not back on the game menu"

close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
echo "ok"
