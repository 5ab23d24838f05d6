#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the window during the loading ends the program with -1 (exit status 255).
. "$(dirname "$0")/lib.sh"

start_xvfb
# The loading is slowed down, and the request goes out as soon as the window exists.
slow_loading
start_kesh
close_window
wait_exit "$E2E_TIMEOUT"
status=$EXIT_STATUS
[ "$status" = 255 ] || fail "exit status $status after closing during the loading"
echo "ok"
