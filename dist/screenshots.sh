#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the real program for the AppStream description: a realm at war loaded through the main
# menu, then the realm, its buildings and its people, each taken once the window has come to rest.
# usage (with KESH_BIN, KESH_E2E_SETUP, KESH_TREE set, as `make screenshots` does): screenshots.sh OUT_DIR
set -u
out=$(realpath -m "${1:?usage: screenshots.sh OUT_DIR}")
here=$(dirname "$0")/../tests/e2e
. "$here/lib.sh"
. "$here/play_lib.sh"
: "${KESH_E2E_SETUP:?KESH_E2E_SETUP must name the e2e helper}"
mkdir -p "$out"

(cd "$WORK" && SDL_VIDEODRIVER=dummy "$KESH_E2E_SETUP" save Kamen Skala >/dev/null) || fail "no game to show"
start_xvfb
start_to_main_menu Kamen Skala
wait_idle
shot "$out/menu.png"
# Each step: a click at a place of places.sh, then the new picture once the window rests.
show() {
    click $1
    wait_changed "$2" "$E2E_TMP/next.png"
    wait_idle
    shot "$3"
}
show "$MENU_LOAD" "$out/menu.png" "$out/realm.png"
show "$GAME_BUILDINGS" "$out/realm.png" "$out/buildings.png"
click $BUILDINGS_BACK
wait_changed "$out/buildings.png" "$E2E_TMP/next.png"
wait_idle
shot "$E2E_TMP/realm.png"
show "$GAME_PEOPLE" "$E2E_TMP/realm.png" "$out/people.png"
close_window
wait_exit "$E2E_TIMEOUT"
echo "screenshots in $out"
