#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window enlarged twice (--scale 2): the picture is the game's own, every pixel doubled, and a game
# played by clicking at doubled coordinates gives the savegame of the unscaled play-through; four times,
# too large for the screen, opens at the largest factor that fits. Before any window: --help lists the
# options and a factor out of range is refused as a usage error (status 2).
E2E_SCALE=2
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

help=$("$KESH_BIN" --help) || fail "kesh --help ended with $?"
for option in --scale --fullscreen --help KESH_SCALE KESH_FULLSCREEN Alt+Enter; do
    grep -q -- "$option" <<<"$help" || fail "kesh --help does not mention $option"
done
"$KESH_BIN" --scale 5 >/dev/null 2>"$E2E_TMP/refused.txt"
status=$?
[ "$status" = 2 ] || fail "kesh --scale 5 ended with $status"
grep -q -- "--scale" "$E2E_TMP/refused.txt" || fail "kesh --scale 5 said: $(cat "$E2E_TMP/refused.txt")"

start_xvfb 1600x1200x24
start_kesh --scale 2
wait_loaded
shot "$E2E_TMP/names.png"
[ "$(identify -format '%wx%h' "$E2E_TMP/names.png")" = 1536x1024 ] ||
    fail "the window is $(identify -format '%wx%h' "$E2E_TMP/names.png")"
# Halved and doubled again by taking pixels, an exact enlargement comes back unchanged.
convert "$E2E_TMP/names.png" -sample 50% -sample 200% "$E2E_TMP/resampled.png"
differ=$(compare -metric AE "$E2E_TMP/names.png" "$E2E_TMP/resampled.png" null: 2>&1)
[ "$differ" = 0 ] || fail "$differ pixels of the window are not their 2x2 block's"

play_orders
check_orders_and_quit

# Four times would not fit this screen: the window opens twice enlarged and says so.
start_kesh --scale 4
wait_loaded
shot "$E2E_TMP/fitted.png"
[ "$(identify -format '%wx%h' "$E2E_TMP/fitted.png")" = 1536x1024 ] ||
    fail "the window at --scale 4 is $(identify -format '%wx%h' "$E2E_TMP/fitted.png")"
grep -q -- "--scale 4 does not fit on the 1600x1200 screen: the window opens at scale 2" "$KESH_LOG" ||
    fail "kesh --scale 4 said: $(cat "$KESH_LOG")"
echo ok
