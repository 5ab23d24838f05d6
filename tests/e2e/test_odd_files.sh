#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Odd files where the game expects its own, through the real window: a folder in place of the hall of
# fame fails the start-up with a line (no abort); a folder and a named pipe in place of the savegame are
# refused by "Načíst hru" and put aside (no abort, no hang), and the new game saves; a save that fails
# under a file-size limit is told on the standard error stream and on the game menu until a save
# succeeds, the previous savegame kept and the game going on.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
save=$WORK/games/Hrac.Kraj.save

# The hall of fame as a folder: the start-up fails like a damaged one.
mkdir "$WORK/gamedata/Hall_of_Fame.hof"
(cd "$WORK" && exec timeout "$E2E_TIMEOUT" "$KESH_BIN") >/dev/null 2>"$E2E_TMP/hof.log"
status=$?
[ "$status" = 255 ] || fail "exit status $status with a folder for the hall of fame: $(cat "$E2E_TMP/hof.log")"
grep -qx "gamedata/Hall_of_Fame.hof: a folder, not a file" "$E2E_TMP/hof.log" ||
    fail "the start-up said: $(cat "$E2E_TMP/hof.log")"
rmdir "$WORK/gamedata/Hall_of_Fame.hof"

# "Načíst hru" on a folder, then on a pipe, in place of the savegame; each time a new game starts and
# its first turn saves.
for kind in folder pipe; do
    rm -rf "$save" "$save.refused"
    if [ "$kind" = folder ]; then mkdir "$save"; else mkfifo "$save"; fi
    rm -f "$WORK"/temp/*  # the names screen starts empty, as on the first run
    start_kesh
    wait_loaded
    enter_names Hrac Kraj
    wait_file "$WORK/temp/plare.temp"
    click 384 $MENU_LOAD
    end_turn
    poll "$E2E_TIMEOUT" file_written "$save" || fail "the new game after a $kind saved nothing"
    wait_slot "$save" 76 2
    case $kind in
        folder) [ -d "$save.refused" ] || fail "the folder was not put aside" ;;
        pipe) [ -p "$save.refused" ] || fail "the pipe was not put aside" ;;
    esac
    grep -q "^kesh: games/Hrac.Kraj.save: .*, kept as games/Hrac.Kraj.save.refused; a new game starts$" \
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
rm -rf "$save" "$save.refused" "$save".test* "$WORK"/temp/*
start_kesh
wait_loaded
enter_names Hrac Kraj
wait_file "$WORK/temp/plare.temp"
click 384 $MENU_NEW
end_turn
news_next
news_next
wait_slot "$save" 76 2
cp "$save" "$E2E_TMP/turn2.save"
wait_idle
shot "$E2E_TMP/saved.png"
[ "$(warning_red "$E2E_TMP/saved.png")" -lt 10 ] || fail "a warning after a good save"

prlimit --pid "$KESH_PID" --fsize=1024: || fail "cannot limit the file size"
end_turn
poll "$E2E_TIMEOUT" grep -q "^kesh: games/Hrac.Kraj.save: not saved (File too large); the previous savegame is kept$" \
    "$KESH_LOG" || fail "the failed save was not told: $(cat "$KESH_LOG")"
news_next
news_next
wait_idle
shot "$E2E_TMP/unsaved.png"
[ "$(warning_red "$E2E_TMP/unsaved.png")" -ge 30 ] || fail "no warning on the game menu after a failed save"
cmp -s "$save" "$E2E_TMP/turn2.save" || fail "the previous savegame changed"
kesh_ended && fail "the game ended under the limit"

prlimit --pid "$KESH_PID" --fsize=unlimited: || fail "cannot lift the limit"
end_turn
wait_slot "$save" 76 4
news_next
news_next
wait_idle
shot "$E2E_TMP/resaved.png"
[ "$(warning_red "$E2E_TMP/resaved.png")" -lt 10 ] || fail "the warning stays after a good save"
[ "$(grep -c 'not saved' "$KESH_LOG")" = 1 ] || fail "not one line for the one failed save: $(cat "$KESH_LOG")"
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS at the end"
echo ok
