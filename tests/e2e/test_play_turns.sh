#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game's road through the real window: a new game at the easiest parameters, one turn with both
# news screens, the files that turn leaves; then the game played on to the end of the peace, left, and continued in a
# new run through "Načíst hru" until the enemy acts.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
start_to_main_menu Hrac Kraj
easiest_parameters
click $MENU_NEW
end_turn
leave_news

save=$WORK/games/Hrac.Kraj.save
wait_slot "$save" 76 2
check_savegame_form "$save"
[ "$(save_slot "$save" 0)" = 8 ] || fail "eggs slot $(save_slot "$save" 0), expected 8"
[ -f "$save.test2" ] || fail "no per-turn copy .save.test2"
grep -qvE '^-?[0-9]+ -?[0-9]+$' "$save.test2" && fail "the copy is not one blank between value and check"
[ "$(cat "$WORK/gamedata/Hrac.Kraj.home")" = 00000 ] || fail "home report $(cat "$WORK/gamedata/Hrac.Kraj.home")"
[ "$(cat "$WORK/gamedata/Hrac.Kraj.news")" = "" ] && [ "$(wc -c <"$WORK/gamedata/Hrac.Kraj.news")" = 1 ] ||
    fail "the news file of a quiet turn is not one empty line"

# On through the peace, to turn 64, without the news screens: the enemy does nothing in those turns.
to_main_menu
news_off
click $MENU_BACK_TO_GAME
# The enemy's deeds (side 1) in the turn's news.
enemy_deeds() {
    awk 'at == 2 && $0 == "1" { n++ } { at = $0 == "ACTION" ? 1 : at ? at + 1 : 0 } END { print n + 0 }' "$1"
}
# One turn at a time: a burst of 64 clicks could overflow the program's event queue.
for i in $(seq 3 64); do
    end_turn
    wait_slot "$save" 76 "$i"
    [ "$(enemy_deeds "$WORK/gamedata/Hrac.Kraj.news")" = 0 ] || fail "the enemy acted in the peace, turn $i"
done
[ -f "$save.test40" ] || fail "no copy .save.test40 for turn 64"
[ "$(save_slot "$save" 79)" = 1 ] || fail "the peace ended before turn 65"

to_main_menu
click $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Konec"

# A new run: the names are offered again; "Načíst hru" continues at turn 64, and the peace ends with
# the next turn. The enemy then acts: its deeds are in the news of some turn soon after (each turn sends
# some with a chance near 98 %), unless they have already cost the realm its last dragon, which only the
# enemy can do.
start_to_main_menu "" ""
click $MENU_LOAD
turn_done() {
    [ "$(head -c 9 "$save" 2>/dev/null)" = "GAME OVER" ] || slot_holds "$save" 76 "$1"
}
deeds=0
for i in $(seq 65 70); do
    end_turn
    poll "$E2E_TIMEOUT" turn_done "$i" || fail "turn $i did not end"
    [ "$(head -c 9 "$save")" = "GAME OVER" ] && deeds=lost && break
    if [ "$i" = 65 ]; then
        [ "$(save_slot "$save" 79)" = 0 ] || fail "the peace still holds after turn 65"
        [ -f "$save.test41" ] || fail "no copy .save.test41 for turn 65"
    fi
    deeds=$(enemy_deeds "$WORK/gamedata/Hrac.Kraj.news")
    [ "$deeds" -gt 0 ] && break
done
[ "$deeds" != 0 ] || fail "the enemy did nothing in turns 65 to 70"
[ "$deeds" = lost ] || { to_main_menu; click $MENU_QUIT; }
[ "$deeds" = lost ] && click $END_BACK_TO_MENU  # the end-of-game message leads back to the main menu
[ "$deeds" = lost ] && click $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the second Konec"
echo ok
