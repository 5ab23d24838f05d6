#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the window during the loading ends the program with -1 (exit status 255).
. "$(dirname "$0")/lib.sh"

start_xvfb
# The loading is held at one of its first pictures, and the request goes out before it may go on.
hold_loading
start_kesh
wait_loading_held
close_window
release_loading
wait_exit "$E2E_TIMEOUT"
status=$EXIT_STATUS
[ "$status" = 255 ] || fail "exit status $status after closing during the loading"
echo "ok"
