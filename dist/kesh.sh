#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed Kesh. The game reads and writes below its working directory, so each user gets a
# folder of their own (the read-only data linked from the installation, the savegames and reports kept).
set -eu
# The installation's folders, found from where this launcher stands (PREFIX/bin).
prefix=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
share="$prefix/@CMAKE_INSTALL_DATADIR@/kesh"
program="$prefix/@CMAKE_INSTALL_LIBEXECDIR@/kesh/kesh"

# The help and the version need no folder: nothing is created for them.
for a in "$@"; do
    case $a in
    --help | -h | --version) exec "$program" "$@" ;;
    esac
done

# A wrong command line is refused before anything is created: the program reads it (and KESH_SCALE,
# KESH_FULLSCREEN) and ends at once when asked with KESH_CHECK_OPTIONS, with its usage error if wrong.
KESH_CHECK_OPTIONS=1 "$program" "$@" >/dev/null || exit $?
unset KESH_CHECK_OPTIONS

# XDG_DATA_HOME counts only as an absolute path; a relative one would move with the working folder.
case ${XDG_DATA_HOME:-} in
/*) base=$XDG_DATA_HOME ;;
*)
    if [ -z "${HOME:-}" ]; then
        echo "kesh: HOME is not set, so there is no folder to keep the games in (set HOME or XDG_DATA_HOME)" >&2
        exit 1
    fi
    base=$HOME/.local/share
    ;;
esac
home="$base/kesh"
if ! mkdir -p "$home/games" "$home/gamedata" "$home/temp" 2>/dev/null ||
    [ ! -w "$home/games" ] || [ ! -w "$home/gamedata" ] || [ ! -w "$home/temp" ]; then
    echo "kesh: cannot create or write the folder $home for the games (check HOME or XDG_DATA_HOME)" >&2
    exit 1
fi
# A link into another installation (or one left dangling) is pointed at this one, so that a home first
# used by one installation never keeps the data of another; what the player put there instead of a link
# is left alone.
link_to() {
    if [ -L "$home/$1" ]; then
        [ "$(readlink "$home/$1")" = "$2" ] || ln -sfn "$2" "$home/$1"
    elif [ ! -e "$home/$1" ]; then
        ln -s "$2" "$home/$1"
    fi
}
for d in constdata clauses graphics icons fonts; do
    link_to "$d" "$share/$d"
done
# The translations, wherever this installation keeps them (the game looks in its folder first).
link_to locale "$prefix/@CMAKE_INSTALL_LOCALEDIR@"
cd "$home"
# The options (--scale N, --fullscreen, --lang CODE) and KESH_SCALE, KESH_FULLSCREEN go on to the program.
exec "$program" "$@"
