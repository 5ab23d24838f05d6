#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and the menus: the loading bar pauses on SPACE, both names are typed and recorded, the main
# menu is shown, and "Konec" ends the program with status 0.
. "$(dirname "$0")/lib.sh"

start_xvfb
# The loading is held at one of its first pictures, and SPACE goes out before it may go on.
hold_loading
start_kesh
wait_loading_held
keys space
release_loading
# Paused, the program waits for the next SPACE and uses no time at all; the bar stands still.
wait_idle
shot "$E2E_TMP/paused1.png"
wait_idle
shot "$E2E_TMP/paused2.png"
cmp -s "$E2E_TMP/paused1.png" "$E2E_TMP/paused2.png" || fail "the bar moved during the pause"
# The bar stands part way: its right end has not reached the window's edge.
[ "$(pixel_of "$E2E_TMP/paused2.png" 760 455)" != "$(pixel_of "$E2E_TMP/paused2.png" 100 455)" ] ||
    fail "the loading went on despite the pause"
# Closing the window during the pause is discarded: after the second SPACE the loading goes on to the
# name screen instead of ending.
close_window
keys space
wait_loaded
kesh_ended && fail "the program ended after a close request during the pause"

names_to_main_menu "Kamen 1" Skala
wait_idle
[ "$(cat "$WORK/temp/plare.temp")" = "$(printf 'Kamen 1\nSkala')" ] || fail "plare.temp holds: $(cat "$WORK/temp/plare.temp")"
grep -qx "Kamen 1" "$WORK/temp/playerlist.temp" || fail "the player list lacks the name"
grep -qx "Skala" "$WORK/temp/realmlist.temp" || fail "the realm list lacks the name"

click $MENU_QUIT  # "Konec"
wait_exit "$E2E_TIMEOUT"
status=$EXIT_STATUS
[ "$status" = 0 ] || fail "exit status $status after Konec"
echo "ok"
