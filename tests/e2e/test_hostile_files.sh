#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files of the data tree that would hang or exhaust a reader, through the real program: a named pipe in
# place of the catalogue, the window icon or a font, and a picture that is a link to /dev/zero. The game
# never waits on them nor reads them without end: without the icon it starts, without the catalogue it
# starts in Czech with one line said, and without a font or a picture it ends with a line naming it.
. "$(dirname "$0")/lib.sh"

start_xvfb

# Put back between the cases.
cp -r "$WORK" "$E2E_TMP/pristine"
restore() {
    rm -rf "$WORK" && cp -r "$E2E_TMP/pristine" "$WORK"
}

# The catalogue and the icon: the window opens all the same. A catalogue whose count of texts says
# 0xffffffff is refused like the pipe.
for kind in catalogue malformed icon; do
    restore
    case $kind in
        catalogue) file=$WORK/locale/en/LC_MESSAGES/kesh.mo; rm "$file" && mkfifo "$file" ;;
        malformed) file=$WORK/locale/en/LC_MESSAGES/kesh.mo; printf '\377\377\377\377' |
            dd of="$file" bs=1 seek=8 conv=notrunc status=none ;;
        icon) file=$WORK/icons/win.bmp; rm "$file" && mkfifo "$file" ;;
    esac
    start_kesh --lang en
    wait_loaded
    close_window
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS with a pipe for the $kind"
    case $kind in
        catalogue) said="not a regular file (a pipe or a device)" ;;
        malformed) said="holds too many texts" ;;
        icon) said= ;;
    esac
    if [ -n "$said" ]; then
        grep -qx "kesh: $file: $said; the catalogue is refused, the game goes on in Czech" "$KESH_LOG" ||
            fail "the refused catalogue was not said: $(cat "$KESH_LOG")"
    fi
done

# A font and a picture: the start-up ends with one line naming the file, in time.
for kind in font picture; do
    restore
    case $kind in
        font) file=$WORK/fonts/UOT.ttf; rm "$file" && mkfifo "$file" ;;
        picture) file=$WORK/graphics/score.jpg; rm "$file" && ln -s /dev/zero "$file" ;;
    esac
    (cd "$WORK" && exec timeout "$E2E_TIMEOUT" "$KESH_BIN") >/dev/null 2>"$E2E_TMP/$kind.log"
    status=$?
    [ "$status" = 255 ] || fail "exit status $status with a hostile $kind: $(cat "$E2E_TMP/$kind.log")"
    case $kind in
        font) grep -qx "Unable to open font: fonts/UOT.ttf: not a regular file (a pipe or a device)" "$E2E_TMP/$kind.log" ;;
        picture) grep -q "^graphics/score.jpg: cannot load the picture: .*larger than 33554432 bytes$" "$E2E_TMP/$kind.log" ;;
    esac || fail "the start-up said: $(cat "$E2E_TMP/$kind.log")"
done
echo ok
