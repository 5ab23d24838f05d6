#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in English: an English locale asks for it at the start, and the orders game played with
# --lang en leaves the same savegame as in Czech (the files do not depend on the language).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

# Whether tesseract reads the text $1 in the window's picture.
reads() {
    timeout 20 import -window "$W" "$E2E_TMP/read.png" 2>/dev/null || return 1
    convert "$E2E_TMP/read.png" -resize 200% "$E2E_TMP/read2.png" 2>/dev/null || return 1
    tesseract "$E2E_TMP/read2.png" - -l eng 2>/dev/null | tr -s ' \n' ' ' | grep -qiE "$1"
}

start_xvfb
# An English locale, whether or not it is installed here: the name prompt is English.
(cd "$WORK" && LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 exec "$KESH_BIN") >"$E2E_TMP/locale.log" 2>&1 &
KESH_PID=$!
W=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class kesh 2>/dev/null | head -1)
[ -n "$W" ] || fail "no kesh window"
wait_loaded
poll "$E2E_TIMEOUT" reads "your name.*Enter" || fail "the name prompt is not English under LANG=en_GB.UTF-8"
[ -s "$E2E_TMP/locale.log" ] && fail "the start in English wrote: $(cat "$E2E_TMP/locale.log")"
close_window
wait_exit "$E2E_TIMEOUT"

start_kesh --lang en
wait_loaded
play_orders
poll "$E2E_TIMEOUT" reads "Buildings.*Professions" || fail "the game menu is not English"
check_orders_and_quit
echo ok
