#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line conventions of kesh, kesh-check and kesh-history (--version, --help, a usage error
# exits 2), kesh refusing to draw into a terminal without a display, and the launcher's per-user folder.
set -u
: "${KESH_BIN:?}" "${KESH_CHECK:?}" "${KESH_HISTORY:?}" "${KESH_LAUNCHER:?}" "${KESH_VERSION:?}"
: "${KESH_DATADIR:?}" "${KESH_LIBEXECDIR:?}" "${KESH_SOURCE_DIR:?}"
tmp=$(mktemp -d /tmp/kesh-cli-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The version the programs print is the one the package (less its Debian revision) and the AppStream
# release name.
changelog=$(sed -n '1s/^kesh (\([^)-]*\)\(-[^)]*\)\?).*/\1/p' "$KESH_SOURCE_DIR/debian/changelog")
[ "$changelog" = "$KESH_VERSION" ] || fail "debian/changelog says $changelog, the build $KESH_VERSION"
grep -q "<release version=\"$KESH_VERSION\"" "$KESH_SOURCE_DIR/dist/kesh.metainfo.xml" ||
    fail "the metainfo has no release $KESH_VERSION"

for prog in "kesh:$KESH_BIN" "kesh-check:$KESH_CHECK" "kesh-history:/usr/bin/python3 $KESH_HISTORY"; do
    name=${prog%%:*} run=${prog#*:}
    out=$($run --version 2>"$tmp/err") || fail "$name --version ended with $?"
    [ "$out" = "$name $KESH_VERSION" ] || fail "$name --version said: $out"
    out=$($run --help 2>"$tmp/err") || fail "$name --help ended with $?"
    grep -q -- --version <<<"$out" || fail "$name --help does not list --version: $out"
    [ -s "$tmp/err" ] && fail "$name --help wrote to stderr: $(cat "$tmp/err")"
    $run --no-such-option >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" = 2 ] || fail "$name --no-such-option ended with $status"
    grep -q -- --no-such-option "$tmp/err" || fail "$name does not name the wrong option: $(cat "$tmp/err")"
done
"$KESH_CHECK" >/dev/null 2>&1
[ $? = 2 ] || fail "kesh-check without files is not a usage error"
/usr/bin/python3 "$KESH_HISTORY" >/dev/null 2>&1
[ $? = 2 ] || fail "kesh-history without a savegame is not a usage error"

# Without DISPLAY, SDL would fall back to a text-mode driver and draw into the terminal until killed.
cd "$tmp" || fail "no folder"
env -u DISPLAY -u SDL_VIDEODRIVER TERM=xterm timeout 60 "$KESH_BIN" </dev/null >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "kesh without a display ended with $status: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/err")" = 1 ] && grep -q DISPLAY "$tmp/err" || fail "kesh without a display said: $(cat "$tmp/err")"
[ -s "$tmp/out" ] && fail "kesh without a display drew into the terminal"
# Asked only to check the command line (as the launcher asks), the program needs no display and says
# nothing when it is good, and gives its usage error when not.
for case in "0:--scale 2 --lang en" "0:" "2:--scale 9" "2:--lang" "2:--no-such-option"; do
    want=${case%%:*} args=${case#*:}
    # shellcheck disable=SC2086
    env -u DISPLAY KESH_CHECK_OPTIONS=1 "$KESH_BIN" $args >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" = "$want" ] || fail "checking '$args' ended with $status: $(cat "$tmp/err")"
    [ -s "$tmp/out" ] && fail "checking '$args' wrote: $(cat "$tmp/out")"
    [ "$want" = 0 ] && [ -s "$tmp/err" ] && fail "checking '$args' said: $(cat "$tmp/err")"
done
KESH_CHECK_OPTIONS=1 KESH_SCALE=7 "$KESH_BIN" >/dev/null 2>&1
[ $? = 2 ] || fail "KESH_SCALE=7 passed the check"

# A display that does not answer (a stale DISPLAY over ssh): SDL would go on to its text drivers. The
# program names the display it tried and ends; a player who names a driver gets that one.
n=999
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
env -u SDL_VIDEODRIVER DISPLAY=:$n TERM=xterm timeout 60 "$KESH_BIN" </dev/null >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "kesh with DISPLAY=:$n ended with $status: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/err")" = 1 ] && grep -qF '":'$n'" (DISPLAY)' "$tmp/err" ||
    fail "kesh with DISPLAY=:$n said: $(cat "$tmp/err")"
[ -s "$tmp/out" ] && fail "kesh with DISPLAY=:$n drew into the terminal"
SDL_VIDEODRIVER=nosuchdriver DISPLAY=:$n timeout 60 "$KESH_BIN" </dev/null >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 255 ] && grep -q 'Unable to initialize SDL' "$tmp/err" ||
    fail "kesh with SDL_VIDEODRIVER=nosuchdriver ended with $status: $(cat "$tmp/err")"

# The launcher, as two installations lay it out, each with a program that says where it runs.
for inst in one two; do
    mkdir -p "$tmp/$inst/bin" "$tmp/$inst/$KESH_LIBEXECDIR/kesh"
    for d in constdata clauses graphics icons fonts; do mkdir -p "$tmp/$inst/$KESH_DATADIR/kesh/$d"; done
    cp "$KESH_LAUNCHER" "$tmp/$inst/bin/kesh"
    # Like the program, it refuses --no-such-option (and is asked first, with KESH_CHECK_OPTIONS).
    printf '#!/bin/sh\ncase "$*" in *--no-such-option*) echo "kesh: unknown option" >&2; exit 2 ;; esac\n[ -n "${KESH_CHECK_OPTIONS:-}" ] && exit 0\necho "$(pwd) $*"\n' \
        >"$tmp/$inst/$KESH_LIBEXECDIR/kesh/kesh"
    chmod +x "$tmp/$inst/bin/kesh" "$tmp/$inst/$KESH_LIBEXECDIR/kesh/kesh"
done
out=$(env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/one/bin/kesh" --help) || fail "launcher --help: $out"
[ "$out" = "$(pwd) --help" ] || fail "launcher --help ran: $out"
[ -e "$tmp/home" ] && fail "kesh --help created $(find "$tmp/home")"
env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/one/bin/kesh" --no-such-option >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 2 ] && grep -q 'unknown option' "$tmp/err" || fail "launcher --no-such-option ended with $status"
[ -e "$tmp/home" ] && fail "kesh --no-such-option created $(find "$tmp/home")"

out=$(env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/one/bin/kesh" --scale 2) || fail "launcher: $out"
[ "$out" = "$tmp/home/.local/share/kesh --scale 2" ] || fail "launcher ran: $out"
[ "$(readlink "$tmp/home/.local/share/kesh/fonts")" = "$tmp/one/$KESH_DATADIR/kesh/fonts" ] ||
    fail "fonts link: $(readlink "$tmp/home/.local/share/kesh/fonts")"
echo keep >"$tmp/home/.local/share/kesh/games/Hrac.Kraj.save"
rm -r "$tmp/home/.local/share/kesh/icons"
mkdir "$tmp/home/.local/share/kesh/icons"  # the player's own, kept
env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/two/bin/kesh" >/dev/null || fail "second installation"
for d in constdata clauses graphics fonts; do
    [ "$(readlink "$tmp/home/.local/share/kesh/$d")" = "$tmp/two/$KESH_DATADIR/kesh/$d" ] ||
        fail "$d still points at $(readlink "$tmp/home/.local/share/kesh/$d")"
done
[ -d "$tmp/home/.local/share/kesh/icons" ] && [ ! -L "$tmp/home/.local/share/kesh/icons" ] ||
    fail "the player's own icons folder was replaced"
[ "$(cat "$tmp/home/.local/share/kesh/games/Hrac.Kraj.save")" = keep ] || fail "the savegame was touched"

out=$(XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home" "$tmp/one/bin/kesh") || fail "XDG_DATA_HOME: $out"
[ "$out" = "$tmp/xdg/kesh " ] || fail "with XDG_DATA_HOME the launcher ran: $out"

# No usable HOME: one clear line, nothing run.
touch "$tmp/file"
for home in unset "$tmp/file"; do
    if [ "$home" = unset ]; then
        env -u HOME -u XDG_DATA_HOME "$tmp/one/bin/kesh" >"$tmp/out" 2>"$tmp/err"
    else
        env -u XDG_DATA_HOME HOME="$home" "$tmp/one/bin/kesh" >"$tmp/out" 2>"$tmp/err"
    fi
    status=$?
    [ "$status" = 1 ] || fail "HOME $home: launcher ended with $status"
    [ "$(wc -l <"$tmp/err")" = 1 ] && grep -q HOME "$tmp/err" || fail "HOME $home: $(cat "$tmp/err")"
    [ -s "$tmp/out" ] && fail "HOME $home: the program ran"
done
echo ok
