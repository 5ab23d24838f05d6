#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Orders given in the real window reach the savegame: a farmer trained, a house and a castle built, a
# knight recruited in the castle's first turn.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_lib.sh"

start_xvfb
start_kesh
wait_loaded
play_orders
check_orders_and_quit
echo ok
