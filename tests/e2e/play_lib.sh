# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of a played game, shared by the play scripts (sourced after lib.sh).

# All four new-game parameters at level 0 (the egg), then back to the main menu.
easiest_parameters() {
    click $MENU_PARAMS
    click $PARAMS_EGG_0
    click $PARAMS_RESOURCES_0
    click $PARAMS_ENEMY_SPEED_0
    click $PARAMS_ENEMY_RESOURCES_0
    click $PARAMS_BACK
}

# Both news screens switched off, then back to the main menu.
news_off() {
    click $MENU_SETTINGS
    click $SETTINGS_HOME_NEWS_NO
    click $SETTINGS_ACTION_NEWS_NO
    click $SETTINGS_BACK
}

end_turn() { click $GAME_END_TURN; }
to_main_menu() { click $GAME_TO_MAIN_MENU; }
# The home news and the one page of action news of a quiet turn, to the game menu.
leave_news() {
    click $HOME_NEWS_NEXT
    click $ACTION_NEWS_NEXT
}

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

# From the name screen: a new game at the easiest parameters with the news off, then three turns of orders: a farmer trained,
# a house and a castle built, a knight recruited in the castle's first turn.
play_orders() {
    names_to_main_menu Hrac Kraj
    easiest_parameters
    news_off
    click $MENU_NEW
    end_turn  # the first turn has no budgets; after it the masons can build

    click $GAME_PEOPLE
    click $TRAIN_FARMER
    click $PEOPLE_BACK
    click $GAME_BUILDINGS
    click $BUILD_HOUSE
    click $BUILD_CASTLE
    click $BUILDINGS_BACK
    end_turn  # the castle gives four training places

    click $GAME_ARMY
    click $RECRUIT_KNIGHT
    click $ARMY_BACK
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
    click $MENU_QUIT
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
}
