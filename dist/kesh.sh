#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed Kesh. The game reads and writes below its working directory, so each user gets a
# folder of their own (the read-only data linked from the installation, the savegames and reports kept).
set -eu
# The installation's folders, found from where this launcher stands (PREFIX/bin).
prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
share="$prefix/@CMAKE_INSTALL_DATADIR@/kesh"
home="${XDG_DATA_HOME:-$HOME/.local/share}/kesh"
mkdir -p "$home/games" "$home/gamedata" "$home/temp"
for d in constdata clauses graphics icons fonts; do
    # A link left dangling by an earlier installation elsewhere is pointed at this one.
    [ -e "$home/$d" ] || ln -sfn "$share/$d" "$home/$d"
done
# The translations, wherever this installation keeps them (the game looks in its folder first).
[ -e "$home/locale" ] || ln -sfn "$prefix/@CMAKE_INSTALL_LOCALEDIR@" "$home/locale"
cd "$home"
# The options (--scale N, --fullscreen, --lang CODE) and KESH_SCALE, KESH_FULLSCREEN go on to the program.
exec "$prefix/@CMAKE_INSTALL_LIBEXECDIR@/kesh/kesh" "$@"
