#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A victory that cannot be written to the hall of fame (a file-size limit set on the running game, as a
# full disk would do), through the real window: the hall of fame says so in red, the file keeps its
# earlier victory whole, and the next start shows it and starts as ever.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"
: "${KESH_E2E_SETUP:?KESH_E2E_SETUP must name the helper that prepares games}"

start_xvfb
hof=$WORK/gamedata/Hall_of_Fame.hof
(cd "$WORK" && "$KESH_E2E_SETUP" win Hrac Kraj) || fail "cannot prepare the game"
# As start_kesh, with the program's output going through a pipe to its log, so that the limit set on the
# program does not hold its log too.
start_kesh_piped() {
    poll "$E2E_TIMEOUT" no_kesh_window || fail "the window of the program before is still shown"
    KESH_LOG=$E2E_TMP/kesh.log
    (cd "$WORK" && exec "$KESH_BIN" "$@") > >(exec cat >"$KESH_LOG") 2>&1 &
    KESH_PID=$!
    W=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class kesh 2>/dev/null | head -1)
    [ -n "$W" ] || fail "no kesh window"
}
# Red pixels of the warning at the foot of the hall of fame.
warning_red() {
    convert "$1" -crop 768x24+0+484 -fx 'r > 0.8 && g < 0.2 && b < 0.2 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# The first victory is written.
start_to_main_menu Hrac Kraj
click $MENU_LOAD
end_turn
poll "$E2E_TIMEOUT" grep -qx "GAME OVER" "$WORK/games/Hrac.Kraj.save" || fail "the game was not won"
keys Escape  # the last turn's news come before the end of the game
wait_idle
click $END_RECORD_VICTORY
wait_file "$hof"
wait_idle
shot "$E2E_TMP/written.png"
[ "$(warning_red "$E2E_TMP/written.png")" -lt 10 ] || fail "a warning after a written victory"
cp "$hof" "$E2E_TMP/first.hof"
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the first victory"

# The second under a limit below the file's new size: nothing of it reaches the file.
(cd "$WORK" && "$KESH_E2E_SETUP" win Hrac Kraj) || fail "cannot prepare the game again"
rm -f "$WORK"/temp/*  # the names screen starts empty, as on the first run
start_kesh_piped
wait_loaded
names_to_main_menu Hrac Kraj
click $MENU_LOAD
end_turn
poll "$E2E_TIMEOUT" grep -qx "GAME OVER" "$WORK/games/Hrac.Kraj.save" || fail "the game was not won again"
keys Escape
wait_idle
prlimit --pid "$KESH_PID" --fsize=$(($(stat -c %s "$hof") + 10)): || fail "cannot limit the file size"
click $END_RECORD_VICTORY
poll "$E2E_TIMEOUT" grep -qx "kesh: gamedata/Hall_of_Fame.hof: not saved (File too large); the previous hall of fame is kept" \
    "$KESH_LOG" || fail "the failed write was not told: $(cat "$KESH_LOG")"
wait_idle
shot "$E2E_TMP/unsaved.png"
[ "$(warning_red "$E2E_TMP/unsaved.png")" -ge 30 ] || fail "no warning on the hall of fame after a failed write"
cmp -s "$hof" "$E2E_TMP/first.hof" || fail "the hall of fame changed: $(cat "$hof")"
[ -z "$(ls "$WORK/gamedata" | grep -v '^Hall_of_Fame.hof$' | grep -v '\.news$\|\.home$')" ] ||
    fail "something left in gamedata: $(ls "$WORK/gamedata")"
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the unsaved victory"

# The next start reads the earlier victory and says nothing of the hall of fame.
start_kesh
wait_loaded
close_window
wait_exit "$E2E_TIMEOUT"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS at the next start"
grep -q "Hall_of_Fame" "$KESH_LOG" && fail "the next start said: $(cat "$KESH_LOG")"
echo ok
