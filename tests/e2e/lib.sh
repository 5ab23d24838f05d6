# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers of the end-to-end scripts: the real program in its own copy of the data tree, under
# Xvfb on a free display, driven by xdotool. Source it, then call start_xvfb and start_kesh (or
# start_to_main_menu). Needs KESH_BIN (the program) and KESH_TREE (the staged tree). The places the
# scripts click at are named in places.sh, which this sources.
#
# No step sleeps a fixed time: input goes out in order (the X server keeps it in order and the program
# handles one event completely before it reads the next), and every check waits for its condition (the
# window mapped, its picture changed, a file written) up to E2E_TIMEOUT seconds, which a loaded machine
# or the sanitizer build never comes near in a healthy run.
set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-120}
# The window's factor (kesh --scale): click and the loading check take the game's own coordinates.
E2E_SCALE=${E2E_SCALE:-1}

: "${KESH_BIN:?KESH_BIN must name the kesh program}"
: "${KESH_TREE:?KESH_TREE must name the staged data tree}"

. "$(dirname "${BASH_SOURCE[0]}")/places.sh"

E2E_TMP=$(mktemp -d /tmp/kesh-e2e-XXXXXX)
WORK=$E2E_TMP/tree
# Where the program keeps its files: the copied tree, or the player's folder of the installed game.
E2E_DATA=$WORK
cp -r "$KESH_TREE" "$WORK"
# A game played in the staged tree (make run) leaves its files there; every script starts without them.
rm -rf "$WORK"/games/* "$WORK"/gamedata/* "$WORK"/temp/*
XVFB_PID=
KESH_PID=
W=

cleanup() {
    [ -n "${WRITER_PID:-}" ] && kill "$WRITER_PID" 2>/dev/null
    [ -n "$KESH_PID" ] && kill "$KESH_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null
    [ -n "${KEEP_E2E:-}" ] && cp -r "$E2E_TMP" /tmp/e2e-kept; rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# Runs the command until it succeeds, at most $1 seconds; 1 when it never did.
poll() {
    local limit=$1 start=$SECONDS
    shift
    while ! "$@"; do
        [ $((SECONDS - start)) -ge "$limit" ] && return 1
        sleep 0.05
    done
    return 0
}

fail() {
    echo "FAIL: $*" >&2
    [ -n "${KESH_LOG:-}" ] && [ -f "$KESH_LOG" ] && sed 's/^/  kesh: /' "$KESH_LOG" >&2
    exit 1
}

xvfb_ready() {
    local n
    kill -0 "$XVFB_PID" 2>/dev/null || return 0  # dead: the caller's check fails on DISPLAY
    n=$(cat "$E2E_TMP/display" 2>/dev/null)
    [ -n "$n" ] || return 1
    export DISPLAY=":$n"
    xdotool getmouselocation >/dev/null 2>&1
}

# $1: the screen's geometry, 1024x768x24 unless a larger window needs more.
start_xvfb() {
    # Xvfb picks a free display itself and writes its number to the file: no race between scripts
    # that start at the same moment.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    poll "$E2E_TIMEOUT" xvfb_ready && kill -0 "$XVFB_PID" 2>/dev/null ||
        fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Whether the display shows no kesh window. A program that has ended can leave its window mapped for a
# moment, until the server has noticed the closed connection; a search made then would take the old
# window for the new program's.
no_kesh_window() {
    ! xdotool search --onlyvisible --class kesh >/dev/null 2>&1
}

# Starts the program in the copied tree with the given arguments and waits for its window to be
# mapped: W.
start_kesh() {
    poll "$E2E_TIMEOUT" no_kesh_window || fail "the window of the program before is still shown"
    KESH_LOG=$E2E_TMP/kesh.log
    (cd "$WORK" && exec "$KESH_BIN" "$@") >"$KESH_LOG" 2>&1 &
    KESH_PID=$!
    W=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class kesh 2>/dev/null | head -1)
    [ -n "$W" ] || fail "no kesh window"
}

# Waits at most $1 seconds for the program to end and sets EXIT_STATUS to its exit status, or to
# "running". Call it directly, not in $(...): only this shell can collect the status.
kesh_ended() {
    local state
    state=$(ps -o stat= -p "$KESH_PID" 2>/dev/null)
    [ -z "$state" ] || [ "${state#Z}" != "$state" ]
}

wait_exit() {
    EXIT_STATUS=running
    poll "$1" kesh_ended || return 0
    wait "$KESH_PID"
    EXIT_STATUS=$?
    KESH_PID=
}

# The program's state for the idle test: its scheduler state and the CPU ticks it has used; then the X
# server's state and how often it has been switched to.
kesh_cpu() {
    awk '{ print $3, $14 + $15 }' "/proc/$KESH_PID/stat" 2>/dev/null
}
xvfb_activity() {
    # A server started by someone else (xvfb-run) is not watched: it is taken to rest.
    if [ -z "$XVFB_PID" ]; then
        echo S
        return
    fi
    awk '{ print $3 }' "/proc/$XVFB_PID/stat" 2>/dev/null
    cat /proc/"$XVFB_PID"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

# Waits until the program sits in its event wait: asleep, with no CPU time used over half a second of
# samples. A program that is decoding pictures or drawing is running or runnable, and its ticks grow.
# The X server must rest as well: a program asleep while it waits for the server to answer a drawing
# (a server starved of processor time on a loaded machine) is not done; the server is runnable then,
# or it is switched to and its count grows. Idle, Xvfb is never woken.
wait_idle() {
    local start=$SECONDS calm=0 last= now
    while [ $((SECONDS - start)) -lt "$E2E_TIMEOUT" ]; do
        now=$(kesh_cpu)
        [ -n "$now" ] || fail "the program is gone"
        now="$now $(xvfb_activity | tr '\n' ' ')"
        if [ "${now%% *}" = S ] && [ "$now" = "$last" ] && [ "$(echo "$now" | awk '{ print $3 }')" = S ]; then
            calm=$((calm + 1))
            [ "$calm" -ge 10 ] && return 0
        else
            calm=0
        fi
        last=$now
        sleep 0.05
    done
    fail "the program never came to rest"
}

# A plain click at the game's point (x, y), in the window enlarged by E2E_SCALE (a click sent with
# --window is not delivered): `click $MENU_NEW` for a place of places.sh.
click() {
    LAST_KEY=
    xdotool mousemove --window "$W" $(($1 * E2E_SCALE)) $(($2 * E2E_SCALE)) click 1
}

# The same key twice in a row waits until the program has taken the first: xdotool's events sent to a
# window carry no time, and SDL 1.2 takes a release that is followed at once by a press of the same key,
# both waiting in its queue, for the keyboard's own repeat, and drops the press (a second Return lost on
# a loaded machine).
LAST_KEY=
send_key() {
    [ "$1" = "$LAST_KEY" ] && wait_idle
    xdotool key --window "$W" "$1" 2>/dev/null
    LAST_KEY=$1
}

keys() {
    local k
    for k in "$@"; do send_key "$k"; done
}

# Types letters, digits and blanks one key at a time.
type_name() {
    local s=$1 i c
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        [ "$c" = " " ] && c=space
        send_key "$c"
    done
}

# Types both names and confirms them (the name screen must be standing); empty names take the ones
# offered.
enter_names() {
    type_name "$1"
    keys Return
    type_name "$2"
    keys Return
}

# Whether the file $1 is there and is no longer the file whose inode was $2: the program replaces a file
# by renaming a new one over it, so a file written again is another inode, however coarse the clock of
# the file system is.
file_replaced() {
    local now
    now=$(stat -c %i "$1" 2>/dev/null) && [ "$now" != "$2" ]
}

# From the name screen to the main menu: both names typed, then the main menu standing, which records
# the names as it opens.
names_to_main_menu() {
    local names=$E2E_DATA/temp/plare.temp before
    before=$(stat -c %i "$names" 2>/dev/null)
    enter_names "$1" "$2"
    poll "$E2E_TIMEOUT" file_replaced "$names" "$before" || fail "the names were not recorded in $names"
}

# The start as a player makes it: the program started with the arguments after the two names, the
# loading waited out, the names typed and the main menu standing.
start_to_main_menu() {
    local player=$1 realm=$2
    shift 2
    start_kesh "$@"
    wait_loaded
    names_to_main_menu "$player" "$realm"
}

# From the main menu, "Nová hra": the game menu standing at rest, the main menu's picture in
# $E2E_TMP/main_menu.png and the game menu's in $E2E_TMP/game_menu.png.
new_game_from_menu() {
    wait_idle
    shot "$E2E_TMP/main_menu.png"
    click $MENU_NEW
    wait_new_picture "$E2E_TMP/main_menu.png" "$E2E_TMP/game_menu.png"
}

# A screenshot of the window; a window that has only just been mapped may need a second try.
shot() {
    poll "$E2E_TIMEOUT" timeout 10 import -window "$W" "$1" 2>/dev/null || fail "no screenshot $1"
}

# Waits until the window's picture differs from the screenshot $1 and leaves the new one in $2.
wait_changed() {
    local start=$SECONDS
    while :; do
        shot "$2"
        cmp -s "$1" "$2" || return 0
        [ $((SECONDS - start)) -ge "$E2E_TIMEOUT" ] && fail "the window still shows $1"
        sleep 0.05
    done
}

# Waits until the window's picture differs from the screenshot $1, then until the program rests, and
# leaves the finished picture in $2.
wait_new_picture() {
    wait_changed "$1" "$2"
    wait_idle
    shot "$2"
}

# Waits until the file $1 exists (and, with a second argument, is newer than that file).
file_written() {
    [ -f "$1" ] && { [ $# -lt 2 ] || [ "$1" -nt "$2" ]; }
}
wait_file() {
    poll "$E2E_TIMEOUT" file_written "$@" || fail "no file $1"
}

# The colour of one pixel of a screenshot as "r,g,b".
pixel_of() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
close_window() {
    python3 - "$W" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 16)]

d = x.XOpenDisplay(None)
w = int(sys.argv[1])
ev = ClientMessage()
ev.type = 33  # ClientMessage
ev.window = w
ev.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.format = 32
ev.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, w, 0, 0, ctypes.byref(ev))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}


# Holds the loading at one of its first pictures by construction, whatever the machine's speed or its
# number of processors: the picture becomes a named pipe, which the loading cannot read past until
# release_loading writes the picture into it. Call hold_loading before start_kesh, then
# wait_loading_held: from then on input sent before release_loading is waiting when the loading takes
# its next step.
HELD=
WRITER_PID=
hold_loading() {
    HELD=$WORK/graphics/buildings.jpg
    cp "$HELD" "$E2E_TMP/held.jpg" && rm "$HELD" && mkfifo "$HELD" || fail "cannot make the held picture"
    # The writer's open waits for the program's: once it returns, the loading stands at the picture.
    (
        exec 7>"$HELD"
        : >"$E2E_TMP/loading_held"
        while [ ! -e "$E2E_TMP/loading_released" ]; do sleep 0.05; done
        cat "$E2E_TMP/held.jpg" >&7
    ) &
    WRITER_PID=$!
}
wait_loading_held() {
    wait_file "$E2E_TMP/loading_held"
}
# Lets the loading go on, and returns once the picture has been read whole (the program reads a picture
# to its end before it looks at its input again) or the program has ended, so that what follows sees
# the loading moving on.
writer_done() {
    ! kill -0 "$WRITER_PID" 2>/dev/null
}
release_loading() {
    : >"$E2E_TMP/loading_released"
    poll "$E2E_TIMEOUT" writer_done || fail "the loading never read the held picture"
    wait "$WRITER_PID" 2>/dev/null
    WRITER_PID=
}

# Waits until the loading is over and the first screen stands: the parchment of the name screen
# replaces the dark intro picture. Keys sent before that would go to the loading, which drops them.
name_screen_shown() {
    local r
    timeout 10 import -window "$W" "$E2E_TMP/wait.png" 2>/dev/null || return 1
    r=$(pixel_of "$E2E_TMP/wait.png" $((384 * E2E_SCALE)) $((100 * E2E_SCALE)))
    [ "${r%%,*}" -gt 150 ]
}
wait_loaded() {
    poll "$E2E_TIMEOUT" name_screen_shown || fail "the loading did not end"
}
