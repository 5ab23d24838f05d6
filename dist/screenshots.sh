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
start_kesh
wait_loaded
enter_names Kamen Skala
wait_file "$WORK/temp/plare.temp"
wait_idle
shot "$out/menu.png"
# Each step: a click, then the new picture once the window rests.
show() {
    click "$1" "$2"
    wait_changed "$3" "$E2E_TMP/next.png"
    wait_idle
    shot "$4"
}
show 384 "$MENU_LOAD" "$out/menu.png" "$out/realm.png"
show 700 112 "$out/realm.png" "$out/buildings.png"    # "Budovy"
back_to_game
wait_changed "$out/buildings.png" "$E2E_TMP/next.png"
wait_idle
shot "$E2E_TMP/realm.png"
show 700 144 "$E2E_TMP/realm.png" "$out/people.png"    # "Profese"
close_window
wait_exit "$E2E_TIMEOUT"
echo "screenshots in $out"
