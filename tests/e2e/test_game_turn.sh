#!/bin/bash
# One turn of a new game through the real program: the end-turn circle runs the turn, the home news and
# the action news follow, and their ">>>>" lead back to the game menu.
. "$(dirname "$0")/lib.sh"

start_xvfb
start_kesh
sleep 1
type_name "Kamen"
keys Return
type_name "Skala"
keys Return
# "Nová hra", the first main menu item: y = 172 - L + L / 2, about 152 for L near 40.
click 384 152
shot "$E2E_TMP/game_menu.png"
[ -f "$WORK/gamedata/Kamen.Skala.home" ] && fail "a report before the first turn"

# The end-turn circle: centre (704, 352) for the 128 x 128 button; a point near its rim.
click 704 410
home="$WORK/gamedata/Kamen.Skala.home"
# The turn may still be running (a loaded machine, the sanitizers): wait up to 20 s for its files.
for i in $(seq 1 100); do
    [ -f "$home" ] && ls "$WORK"/games/Kamen.Skala.save* >/dev/null 2>&1 && break
    sleep 0.2
done
[ -f "$home" ] || fail "the turn wrote no home report"
head -c 5 "$home" | grep -qE '^[01]{5}$' || fail "home report holds: $(cat "$home")"
ls "$WORK"/games/Kamen.Skala.save* >/dev/null 2>&1 || fail "the turn saved no game"
# The home news follows once the turn is saved; wait for the picture to change.
for i in $(seq 1 50); do
    shot "$E2E_TMP/home_news.png"
    cmp -s "$E2E_TMP/game_menu.png" "$E2E_TMP/home_news.png" || break
    sleep 0.2
done
cmp -s "$E2E_TMP/game_menu.png" "$E2E_TMP/home_news.png" && fail "the home news did not appear"

# ">>>>" at the bottom right, twice: home news, action news, back on the game menu.
click 740 480
shot "$E2E_TMP/action_news.png"
cmp -s "$E2E_TMP/home_news.png" "$E2E_TMP/action_news.png" && fail "the action news did not appear"
click 740 480
shot "$E2E_TMP/back.png"
# The game menu's title bar is black text on the realm picture again; the news background is gone.
[ "$(pixel_of "$E2E_TMP/back.png" 5 300)" = "$(pixel_of "$E2E_TMP/game_menu.png" 5 300)" ] ||
    fail "not back on the game menu"

close_window
wait_exit 10
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
echo "ok"
