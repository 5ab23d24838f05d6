#!/bin/bash
# Orders given in the real window reach the savegame: a farmer trained, a house and a castle built, a
# knight recruited in the castle's first turn.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
start_kesh
wait_loaded
enter_names Hrac Kraj
easiest_parameters
news_off
click 384 $MENU_NEW
end_turn  # the first turn has no budgets; after it the masons can build

click 700 144          # "Profese"
click 688 110          # train one farmer
back_to_game
click 700 112          # "Budovy"
click 676 129          # one house
click 676 227          # one castle
shot "$E2E_TMP/buildings.png"
back_to_game
end_turn               # the castle gives four training places

click 700 176          # "Armáda"
click 685 104          # one knight
shot "$E2E_TMP/army.png"
back_to_game
end_turn

save=$WORK/games/Hrac.Kraj.save
wait_slot "$save" 76 4
check_savegame_form "$save"
[ "$(save_slot "$save" 33)" = 1 ] || fail "farmers slot $(save_slot "$save" 33), expected 1"
[ "$(save_slot "$save" 22)" = 9 ] || fail "houses slot $(save_slot "$save" 22), expected 9"
[ "$(save_slot "$save" 24)" = 1 ] || fail "castle slot $(save_slot "$save" 24), expected 1"
[ "$(save_slot "$save" 12)" = 1 ] || fail "knights slot $(save_slot "$save" 12), expected 1"
[ "$(save_slot "$save" 118)" = 4 ] || fail "castle budget slot $(save_slot "$save" 118), expected 4"
to_main_menu
click 384 $MENU_QUIT
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
echo ok
