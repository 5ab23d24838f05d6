#!/bin/sh
# Starts an installed Kesh. The game reads and writes below its working directory, so each user gets a
# folder of their own (the read-only data linked from the installation, the savegames and reports kept).
set -eu
share="@KESH_SHARE_DIR@"
home="${XDG_DATA_HOME:-$HOME/.local/share}/kesh"
mkdir -p "$home/games" "$home/gamedata" "$home/temp"
for d in constdata clauses graphics icons fonts; do
    [ -e "$home/$d" ] || ln -s "$share/$d" "$home/$d"
done
cd "$home"
exec "@KESH_LIB_DIR@/kesh" "$@"
