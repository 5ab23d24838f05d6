#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The chronicle through the real window: a game of a few turns with its orders, one per-turn copy in the
# middle damaged by hand (left out with a line, not fatal), the chronicle opened from the game menu and
# paged, and the game played again from the start of an earlier turn after the question is answered:
# that copy becomes the savegame, the savegame and the later copies are kept aside under free names.
# Screenshots stay in $KESH_SHOTS when it is set.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

shots=${KESH_SHOTS:-$E2E_TMP}
start_xvfb
start_kesh
wait_loaded
play_orders
save=$WORK/games/Hrac.Kraj.save
wait_slot "$save" 76 4
for i in 5 6 7; do
    end_turn
    wait_slot "$save" 76 "$i"
done
# A copy in the middle damaged: its check no longer matches.
sed -i '1s/^8 /9 /' "$save.test4"
# Something already kept aside under the first free name: the next one is taken.
: >"$save.aside1"

wait_idle
shot "$E2E_TMP/menu.png"
keys c
wait_new_picture "$E2E_TMP/menu.png" "$shots/chronicle_food.png"
grep -q "Hrac.Kraj.save.test4: .*left out of the chronicle" "$KESH_LOG" || fail "no line for the damaged copy"
# The pages: buildings (the fifth) shows the house and the castle built.
for page in 2 3 4 5; do
    keys Next
    wait_new_picture "$shots/chronicle_food.png" "$shots/chronicle_$page.png"
    cp "$shots/chronicle_$page.png" "$shots/chronicle_food.png"
done
shot "$shots/chronicle_buildings.png"
# Two turns back (from 6 to 5, then past the damaged 4 to 3), then the question, then yes.
keys Left
keys Left
wait_idle
click $CHRONICLE_PLAY_AGAIN
wait_idle
shot "$shots/chronicle_question.png"
click $CHRONICLE_CONFIRM
wait_slot "$save" 76 3
check_savegame_form "$save"
# The savegame is the copy of turn 3 with two blanks between value and check.
[ "$(tr -s ' ' <"$save")" = "$(cat "$save.test3")" ] || fail "the savegame is not the copy of turn 3"
for t in 5 6 7; do
    [ -f "$save.aside2.test$t" ] || fail "the copy of turn $t is not kept aside as .aside2.test$t"
    [ -f "$save.test$t" ] && fail "the copy of turn $t is still in the chronicle"
done
[ -f "$save.aside2" ] || fail "the replaced savegame is not kept aside"
[ "$(save_slot "$save.aside2" 76)" = 7 ] || fail "the kept savegame is not that of turn 7"
[ -s "$save.aside1" ] && fail "the older file kept aside was overwritten"
[ -f "$save.test3" ] && [ -f "$save.test2" ] || fail "the earlier copies are gone"

# The game goes on from turn 3 in the window: the next turn writes the copy of turn 4 again.
wait_idle
end_turn
wait_slot "$save" 76 4
[ "$(save_slot "$save.aside2.test5" 76)" = 5 ] || fail "the kept copy of turn 5 changed"
to_main_menu
click $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
