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
