# Shared helpers of the end-to-end scripts: the real program in its own copy of the data tree, under
# Xvfb on a free display, driven by xdotool. Source it, then call start_xvfb and start_kesh.
# Needs KESH_BIN (the program) and KESH_TREE (the staged tree).
set -u

: "${KESH_BIN:?KESH_BIN must name the kesh program}"
: "${KESH_TREE:?KESH_TREE must name the staged data tree}"

E2E_TMP=$(mktemp -d /tmp/kesh-e2e-XXXXXX)
WORK=$E2E_TMP/tree
cp -r "$KESH_TREE" "$WORK"
XVFB_PID=
KESH_PID=
W=

cleanup() {
    [ -n "$KESH_PID" ] && kill "$KESH_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null
    [ -n "${KEEP_E2E:-}" ] && cp -r "$E2E_TMP" /tmp/e2e-kept; rm -rf "$E2E_TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${KESH_LOG:-}" ] && [ -f "$KESH_LOG" ] && sed 's/^/  kesh: /' "$KESH_LOG" >&2
    exit 1
}

start_xvfb() {
    # Xvfb picks a free display itself and writes its number to the file: no race between scripts
    # that start at the same moment.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i n
    for i in $(seq 1 100); do
        n=$(cat "$E2E_TMP/display" 2>/dev/null)
        if [ -n "$n" ]; then
            export DISPLAY=":$n"
            xdotool getmouselocation >/dev/null 2>&1 && return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Starts the program in the copied tree and waits (at most 20 s) for its window: W.
start_kesh() {
    KESH_LOG=$E2E_TMP/kesh.log
    (cd "$WORK" && exec "$KESH_BIN") >"$KESH_LOG" 2>&1 &
    KESH_PID=$!
    W=$(timeout 20 xdotool search --sync --class kesh 2>/dev/null | head -1)
    [ -n "$W" ] || fail "no kesh window"
}

# Waits at most $1 seconds for the program to end and sets EXIT_STATUS to its exit status, or to
# "running". Call it directly, not in $(...): only this shell can collect the status.
wait_exit() {
    local i state
    EXIT_STATUS=running
    for i in $(seq 1 $(($1 * 10))); do
        state=$(ps -o stat= -p "$KESH_PID" 2>/dev/null)
        if [ -z "$state" ] || [ "${state#Z}" != "$state" ]; then
            wait "$KESH_PID"
            EXIT_STATUS=$?
            KESH_PID=
            return 0
        fi
        sleep 0.1
    done
}

# A plain click at (x, y) of the window (a click sent with --window is not delivered).
click() {
    xdotool mousemove --window "$W" "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.2
}

keys() {
    xdotool key --window "$W" "$@" 2>/dev/null
    sleep 0.2
}

# Types letters, digits and blanks one key at a time.
type_name() {
    local s=$1 i c
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        [ "$c" = " " ] && c=space
        xdotool key --window "$W" "$c" 2>/dev/null
    done
    sleep 0.2
}

# A screenshot of the window; a window that has only just been mapped may need a second try.
shot() {
    local i
    for i in 1 2 3 4 5; do
        timeout 5 import -window "$W" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    fail "no screenshot $1"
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


# Makes the loading slow enough to act in: three early backgrounds become very large pictures that take
# a second or two to decode, so a key or a close request sent as soon as the window exists arrives while
# the loading is still going on.
slow_loading() {
    convert -size 6000x6000 xc:gray -seed 1 +noise Random -quality 90 "$E2E_TMP/big.jpg" ||
        fail "cannot make the large picture"
    local f
    for f in buildings.jpg score.jpg people.jpg; do cp "$E2E_TMP/big.jpg" "$WORK/graphics/$f"; done
}

# Waits (at most 20 s) until the loading is over and the first screen stands: the parchment of the
# name screen replaces the dark intro picture.
wait_loaded() {
    local i r
    for i in $(seq 1 100); do
        shot "$E2E_TMP/wait.png"
        r=$(pixel_of "$E2E_TMP/wait.png" 384 100)
        [ "${r%%,*}" -gt 150 ] && return 0
        sleep 0.2
    done
    fail "the loading did not end"
}
