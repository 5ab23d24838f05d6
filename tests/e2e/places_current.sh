#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scripts' places (places.sh) are where the game draws its buttons now: e2e_setup writes them again
# from the screens' region tables, in a copy of the tree, since it plays a few turns. With --write
# (make e2e-places) the new places replace the file.
set -u
: "${KESH_E2E_SETUP:?}" "${KESH_TREE:?}" "${KESH_SOURCE_DIR:?}"
tmp=$(mktemp -d /tmp/kesh-places-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp -r "$KESH_TREE" "$tmp/tree"
rm -rf "$tmp"/tree/games/* "$tmp"/tree/gamedata/* "$tmp"/tree/temp/*
(cd "$tmp/tree" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$KESH_E2E_SETUP" buttons) >"$tmp/places.sh" ||
    { echo "FAIL: e2e_setup buttons ended with $?" >&2; exit 1; }
if [ "${1:-}" = --write ]; then
    cp "$tmp/places.sh" "$KESH_SOURCE_DIR/tests/e2e/places.sh"
    exit
fi
diff -u "$KESH_SOURCE_DIR/tests/e2e/places.sh" "$tmp/places.sh" || {
    echo "FAIL: the buttons have moved: make e2e-places writes tests/e2e/places.sh again" >&2
    exit 1
}
echo ok
