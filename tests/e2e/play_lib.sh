# SPDX-License-Identifier: GPL-3.0-or-later
# Places and steps of a played game, shared by the play scripts (sourced after lib.sh). The coordinates
# follow the screens' layouts with the staged fonts (large line skip 32, small 16).

# Main menu items, centred, 44 pixels apart from y = 140, 33 high.
MENU_NEW=156 MENU_PARAMS=200 MENU_LOAD=244 MENU_SETTINGS=332 MENU_QUIT=464

# Types both names and confirms them (the first screen must be standing).
enter_names() {
    type_name "$1"
    keys Return
    type_name "$2"
    keys Return
}

# All four new-game parameters at level 0 (the egg), then back to the main menu.
easiest_parameters() {
    click 384 $MENU_PARAMS
    local row
    for row in 0 1 2 3; do click 80 $((80 + 64 * row)); done
    click 384 460
}

# Both news screens switched off, then back to the main menu.
news_off() {
    click 384 $MENU_SETTINGS
    click 618 50
    click 618 144
    click 384 460
}

end_turn() { click 704 352; }
to_main_menu() { click 700 20; }
back_to_game() { click 700 25; }
news_next() { click 740 470; }

# Slot i of the savegame (its value, without the check).
save_slot() {
    sed -n "$(($2 + 1))p" "$1" | awk '{print $1}'
}

# Waits until slot $2 of the savegame $1 holds $3: the program may still be working through queued
# clicks. The savegame is replaced whole (renamed over), so a read never sees half a file.
slot_holds() {
    [ -f "$1" ] && [ "$(save_slot "$1" "$2")" = "$3" ]
}
wait_slot() {
    poll "$E2E_TIMEOUT" slot_holds "$@" || fail "slot $2 of $1 holds $(save_slot "$1" "$2" 2>/dev/null), not $3"
}

# Fails unless the savegame is 128 lines of a value and its check.
check_savegame_form() {
    [ -f "$1" ] || fail "no savegame $1"
    [ "$(wc -l <"$1")" = 128 ] || fail "the savegame has $(wc -l <"$1") lines"
    grep -qvE '^-?[0-9]+  -?[0-9]+$' "$1" && fail "a savegame line is not a value and a check"
    return 0
}

# A new game at the easiest parameters with the news off, then three turns of orders: a farmer trained,
# a house and a castle built, a knight recruited in the castle's first turn.
play_orders() {
    enter_names Hrac Kraj
    easiest_parameters
    news_off
    click 384 $MENU_NEW
    end_turn  # the first turn has no budgets; after it the masons can build

    click 700 144  # "Profese"
    click 688 110  # train one farmer
    back_to_game
    click 700 112  # "Budovy"
    click 676 129  # one house
    click 676 227  # one castle
    back_to_game
    end_turn  # the castle gives four training places

    click 700 176  # "Armáda"
    click 685 104  # one knight
    back_to_game
    end_turn
}

# The savegame those orders leave, and Konec from the main menu ending with 0.
check_orders_and_quit() {
    local save=$WORK/games/Hrac.Kraj.save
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
}
