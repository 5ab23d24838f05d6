#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of Kesh on two SDL 1.2 libraries (the SDL 1.2 of libsdl1.2-dev and sdl12-compat) draw the
# same: every screen of the layout test in both languages under SDL's dummy video driver, and the real
# window under Xvfb: its picture, its size, title, class and icon. The same, to the eye: SDL 2 rounds
# the blending of a partly clear pixel (the edges of letters and of overlays) otherwise, by at most 2 of
# 255 a channel, and only so much is let through; everything else must be equal.
# Usage: compare_builds.sh BUILD BUILD_COMPAT (each a configured and built folder; the pictures and
# fonts of the first build's tree serve both, so only the libraries differ).
set -u
a=$(readlink -f "${1:?BUILD}")
b=$(readlink -f "${2:?BUILD_COMPAT}")
export KESH_BIN=$a/kesh KESH_TREE=$a/tree
. "$(dirname "$0")/../e2e/lib.sh"

for build in "$a" "$b"; do
    mkdir -p "$E2E_TMP/screens/${build##*/}"
    KESH_LAYOUT_SHOTS=$E2E_TMP/screens/${build##*/} KESH_TREE=$a/tree SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$build/screen_tests" --gtest_filter=LayoutFitTest.EveryScreenFitsWithItsWidestContents >"$E2E_TMP/screens.log" 2>&1 ||
        fail "the layout test failed in $build: $(tail -20 "$E2E_TMP/screens.log")"
done
n=$(ls "$E2E_TMP/screens/${a##*/}" | wc -l)
[ "$n" -gt 20 ] || fail "only $n screens drawn"
# The largest difference of a channel between two pictures, of 255.
largest() {
    compare -metric PAE "$1" "$2" null: 2>&1 | awk '{ printf "%d\n", $1 / 257 + 0.5 }'
}
ROUNDING=2
rounded=0 most=0
for f in "$E2E_TMP/screens/${a##*/}"/*.bmp; do
    g=$E2E_TMP/screens/${b##*/}/${f##*/}
    [ -f "$g" ] || fail "${f##*/} not drawn with ${b##*/}"
    cmp -s "$f" "$g" && continue
    d=$(largest "$f" "$g")
    [ -n "$d" ] && [ "$d" -le "$ROUNDING" ] || fail "${f##*/} differs by $d of 255 with ${b##*/}"
    rounded=$((rounded + 1))
    [ "$d" -gt "$most" ] && most=$d
done
echo "screens: $n alike ($rounded of them within $most of 255 on some pixels)"

start_xvfb
for build in "$a" "$b"; do
    KESH_BIN=$build/kesh
    start_kesh
    wait_loaded
    wait_idle
    shot "$E2E_TMP/${build##*/}.png"
    xwininfo -id "$W" | grep -E '^ +(Width|Height|Depth):' >"$E2E_TMP/${build##*/}.info"
    xprop -id "$W" WM_NAME WM_CLASS >>"$E2E_TMP/${build##*/}.info"
    # The window's icon: SDL 1.2 hands it over as the hints' pixmap, SDL 2 as _NET_WM_ICON.
    if xprop -id "$W" WM_HINTS _NET_WM_ICON | grep -qE 'to use for icon|icon pixmap|_NET_WM_ICON\(CARDINAL\) = '; then
        echo "icon: yes"
    else
        echo "icon: none"
    fi >>"$E2E_TMP/${build##*/}.info"
    close_window
    wait_exit "$E2E_TIMEOUT"
    [ "$EXIT_STATUS" = 0 ] || fail "$build/kesh ended with $EXIT_STATUS"
done
diff "$E2E_TMP/${a##*/}.info" "$E2E_TMP/${b##*/}.info" >&2 || fail "the windows differ"
d=$(largest "$E2E_TMP/${a##*/}.png" "$E2E_TMP/${b##*/}.png")
[ -n "$d" ] && [ "$d" -le "$ROUNDING" ] || fail "the name screens differ by $d of 255"
echo "window: the same ($(tr '\n' ' ' <"$E2E_TMP/${a##*/}.info"))"
echo ok
