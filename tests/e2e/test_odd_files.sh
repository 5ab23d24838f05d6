#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Odd files where the game expects its own, through the real window: a damaged hall of fame or a folder
# in its place is said and put aside, and the game starts; a folder, a named pipe, a loop of links and a
# damaged file in place of the savegame are refused by "Načíst hru" and put aside under a free name
# beside an older one (no abort, no hang), and the new game saves; a save that fails
# under a file-size limit is told on the standard error stream and on the game menu until a save
# succeeds, the previous savegame kept and the game going on.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
save=$WORK/games/Hrac.Kraj.save

# A hall of fame cut short by a full disk, then a folder in its place: the game starts all the same,
# says so, and puts the file aside beside an older one, never over it.
printf '\n40000000000000042\nKamen (Skala)\n' >"$WORK/gamedata/Hall_of_Fame.hof"
echo "an older damaged hall" >"$WORK/gamedata/Hall_of_Fame.hof.damaged"
for kind in cut folder; do
    [ "$kind" = folder ] && mkdir "$WORK/gamedata/Hall_of_Fame.hof"
    start_kesh
    wait_loaded
    close_window
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS with a $kind hall of fame: $(cat "$KESH_LOG")"
    grep -q "^kesh: gamedata/Hall_of_Fame.hof: .*; kept as gamedata/Hall_of_Fame.hof.damaged.1; 0 records that read whole are kept$" \
        "$KESH_LOG" || fail "the start-up said: $(cat "$KESH_LOG")"
    [ "$(cat "$WORK/gamedata/Hall_of_Fame.hof.damaged")" = "an older damaged hall" ] ||
        fail "the older damaged hall of fame was written over"
    case $kind in
        cut) grep -q "Kamen" "$WORK/gamedata/Hall_of_Fame.hof.damaged.1" || fail "the cut hall of fame was not kept" ;;
        folder) [ -d "$WORK/gamedata/Hall_of_Fame.hof.damaged.1" ] || fail "the folder was not put aside" ;;
    esac
    rm -rf "$WORK/gamedata/Hall_of_Fame.hof.damaged.1"
done

# "Načíst hru" on a folder, a pipe, a loop of links and a damaged file in place of the savegame, each
# beside an older refused savegame; each time the new one goes aside under a free name, the older stays,
# a new game starts and its first turn saves.
for kind in folder pipe loop damaged; do
    rm -rf "$save" "$save".refused*
    echo "an older refused save" >"$save.refused"
    case $kind in
        folder) mkdir "$save" ;;
        pipe) mkfifo "$save" ;;
        loop) ln -s Hrac.Kraj.save "$save" ;;
        damaged) printf '9  1\n' >"$save" ;;
    esac
    rm -f "$WORK"/temp/*  # the names screen starts empty, as on the first run
    start_to_main_menu Hrac Kraj
    click $MENU_LOAD
    end_turn
    poll "$E2E_TIMEOUT" file_written "$save" || fail "the new game after a $kind saved nothing"
    wait_slot "$save" 76 2
    case $kind in
        folder) [ -d "$save.refused.1" ] || fail "the folder was not put aside" ;;
        pipe) [ -p "$save.refused.1" ] || fail "the pipe was not put aside" ;;
        loop) [ "$(readlink "$save.refused.1")" = Hrac.Kraj.save.refused.1 ] ||
            fail "the loop of links was not put aside as a loop of its own" ;;
        damaged) [ "$(cat "$save.refused.1")" = "9  1" ] || fail "the damaged savegame was not put aside" ;;
    esac
    [ "$(cat "$save.refused")" = "an older refused save" ] || fail "the older refused savegame was written over"
    grep -q "^kesh: games/Hrac.Kraj.save: .*, kept as games/Hrac.Kraj.save.refused.1; a new game starts$" \
        "$KESH_LOG" || fail "nothing said of the $kind: $(cat "$KESH_LOG")"
    close_window
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the $kind"
done

# Red pixels of the game menu's warning line, below the title.
warning_red() {
    convert "$1" -crop 600x32+0+64 -fx 'r > 0.8 && g < 0.2 && b < 0.2 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}
# Saves under a file-size limit set on the running game: the save fails, the game goes on.
rm -rf "$save" "$save".refused* "$save".test* "$WORK"/temp/*
start_to_main_menu Hrac Kraj
new_game_from_menu
end_turn
leave_news
wait_slot "$save" 76 2
cp "$save" "$E2E_TMP/turn2.save"
wait_idle
shot "$E2E_TMP/saved.png"
[ "$(warning_red "$E2E_TMP/saved.png")" -lt 10 ] || fail "a warning after a good save"

prlimit --pid "$KESH_PID" --fsize=1024: || fail "cannot limit the file size"
end_turn
poll "$E2E_TIMEOUT" grep -q "^kesh: games/Hrac.Kraj.save: not saved (File too large); the previous savegame is kept$" \
    "$KESH_LOG" || fail "the failed save was not told: $(cat "$KESH_LOG")"
leave_news
wait_idle
shot "$E2E_TMP/unsaved.png"
[ "$(warning_red "$E2E_TMP/unsaved.png")" -ge 30 ] || fail "no warning on the game menu after a failed save"
cmp -s "$save" "$E2E_TMP/turn2.save" || fail "the previous savegame changed"
kesh_ended && fail "the game ended under the limit"

prlimit --pid "$KESH_PID" --fsize=unlimited: || fail "cannot lift the limit"
end_turn
wait_slot "$save" 76 4
leave_news
wait_idle
shot "$E2E_TMP/resaved.png"
[ "$(warning_red "$E2E_TMP/resaved.png")" -lt 10 ] || fail "the warning stays after a good save"
[ "$(grep -c 'not saved' "$KESH_LOG")" = 1 ] || fail "not one line for the one failed save: $(cat "$KESH_LOG")"
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS at the end"
echo ok
