#!/bin/bash
# A whole game's road through the real window: a new game at the easiest parameters, one turn with both
# news screens, the files that turn leaves; then the game played on to turn 70, left, and continued in a
# new run through "Načíst hru".
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
start_kesh
wait_loaded
enter_names Hrac Kraj
easiest_parameters
click 384 $MENU_NEW
end_turn
news_next
news_next

save=$WORK/games/Hrac.Kraj.save
wait_slot "$save" 76 2
check_savegame_form "$save"
[ "$(save_slot "$save" 0)" = 8 ] || fail "eggs slot $(save_slot "$save" 0), expected 8"
[ -f "$save.test2" ] || fail "no per-turn copy .save.test2"
grep -qvE '^-?[0-9]+ -?[0-9]+$' "$save.test2" && fail "the copy is not one blank between value and check"
[ "$(cat "$WORK/gamedata/Hrac.Kraj.home")" = 00000 ] || fail "home report $(cat "$WORK/gamedata/Hrac.Kraj.home")"
[ "$(cat "$WORK/gamedata/Hrac.Kraj.news")" = "" ] && [ "$(wc -c <"$WORK/gamedata/Hrac.Kraj.news")" = 1 ] ||
    fail "the news file of a quiet turn is not one empty line"

# On to turn 70 without the news screens. From turn 65 on the enemy acts: its deeds (side 1) stand in
# the news of the turns after the peace (each turn sends some with a chance near 97 %, so six turns
# without any would be a fault, not bad luck).
to_main_menu
news_off
click 700 20
# One turn at a time: a burst of 64 clicks could overflow the program's event queue.
enemy_deeds() {
    awk 'at == 2 && $0 == "1" { n++ } { at = $0 == "ACTION" ? 1 : at ? at + 1 : 0 } END { print n + 0 }' "$1"
}
deeds=0
for i in $(seq 3 70); do
    xdotool mousemove --window "$W" 704 352 click 1
    wait_slot "$save" 76 "$i"
    [ "$i" -lt 65 ] && [ "$(enemy_deeds "$WORK/gamedata/Hrac.Kraj.news")" != 0 ] && fail "the enemy acted in the peace, turn $i"
    [ "$i" -ge 65 ] && deeds=$((deeds + $(enemy_deeds "$WORK/gamedata/Hrac.Kraj.news")))
done
[ -f "$save.test42" ] || fail "no copy .save.test42 for turn 66"
[ "$(save_slot "$save" 79)" = 0 ] || fail "the peace still holds after turn 65"
[ "$deeds" -gt 0 ] || fail "the enemy did nothing in turns 65 to 70"

to_main_menu
click 384 $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Konec"

# A new run: the names are offered again; "Načíst hru" continues at turn 70.
start_kesh
wait_loaded
keys Return
keys Return
click 384 $MENU_LOAD
end_turn
wait_slot "$save" 76 71
[ -f "$save.test47" ] || fail "no copy .save.test47"
to_main_menu
click 384 $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the second Konec"
echo ok
