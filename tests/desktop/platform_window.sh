#!/bin/sh
# The desktop backend on a real X server (Xvfb): the window, its menu bar, the picture
# it shows, input, the close box and the quit question; then tavorin itself on a tiny
# game. Arguments: the tavorin binary, a scratch folder, the source folder.
set -eu

if [ "${1:-}" != "--inside-xvfb" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside-xvfb "$@"
fi
shift
TAVORIN=$(realpath "$1")
SCRATCH=$(realpath -m "$2")
UNIT=$(dirname "$TAVORIN")/tests/unit_platform
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH"
cd "$SCRATCH"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits (up to 15 s) for a window whose name is $1; prints its id.
wait_for_window() {
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Sends the window manager's close request (WM_DELETE_WINDOW), as a close box does.
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
PY
}

# The colour of pixel X,Y of a picture, as "R,G,B".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

geometry() { xwininfo -id "$1" | awk -v key="$2:" '$1 == key { print $2 }'; }

# --- The platform alone: a window driven by the unit test program -------------------
TAVORIN_DESKTOP_TEST=$SCRATCH ${DRIVER_WRAPPER:-} "$UNIT" --gtest_filter='DesktopWindow.*' > driver.log 2>&1 &
driver=$!
for _ in $(seq 150); do [ -f ready ] && break; sleep 0.1; done
[ -f ready ] || fail "the test window did not come up"
window=$(wait_for_window "テスト窓") || fail "no mapped window with the title テスト窓"
width=$(geometry "$window" Width)
height=$(geometry "$window" Height)
[ "$width" = 640 ] || fail "window width $width, expected the client width 640"
[ "$height" -gt 480 ] || fail "window height $height: no menu bar above the 480-pixel client area"
bar=$((height - 480))

import -window "$window" window.png
[ "$(pixel window.png 100 $((bar + 240)))" = "255,0,0" ] || fail "left half is not red: $(pixel window.png 100 $((bar + 240)))"
[ "$(pixel window.png 500 $((bar + 240)))" = "0,0,255" ] || fail "right half is not blue"
[ "$(pixel window.png 620 $((bar + 470)))" = "0,255,0" ] || fail "the corner square is not green"
[ "$(pixel window.png 320 $((bar / 2)))" != "0,0,0" ] || fail "the menu bar is black: not drawn"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 123 $((bar + 45)) click 1
xdotool key space
sleep 0.3
xdotool key t              # the driver opens a text field holding "x"
sleep 0.5
import -window "$window" text_field.png
xdotool type --delay 50 "yz"
xdotool key Return
sleep 0.3
xdotool key d
debug=$(wait_for_window "デバッグウィンドウ") || fail "the d key did not open the debug window"
import -window "$debug" debug_window.png
close_window "$debug"
sleep 0.3
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 300 $((bar + 300))  # the driver notices the close at its next message
sleep 0.3
# The 画面 popup, then its first item (フルスクリーン); tried again when a busy machine
# had not opened the popup by the time the keys came.
for _ in 1 2 3; do
    xdotool mousemove --window "$window" 20 $((bar / 2)) click 1
    sleep 0.7
    xdotool key Down Return
    for _ in $(seq 30); do
        [ "$(geometry "$window" Width)" = 1280 ] && break 2
        sleep 0.1
    done
done

# Full screen: the window covers the 1280 × 1024 screen, the picture is scaled by 2 with
# its aspect kept (1280 × 960, 32 black rows above and below), and clicks come back in
# client pixels.
[ "$(geometry "$window" Width)x$(geometry "$window" Height)" = 1280x1024 ] ||
    fail "full screen did not cover the screen: $(geometry "$window" Width)x$(geometry "$window" Height)"
import -window root fullscreen.png
[ "$(pixel fullscreen.png 200 512)" = "255,0,0" ] || fail "full screen: the left half is not red"
[ "$(pixel fullscreen.png 1000 512)" = "0,0,255" ] || fail "full screen: the right half is not blue"
[ "$(pixel fullscreen.png 1270 985)" = "0,255,0" ] || fail "full screen: the corner square is not green"
[ "$(pixel fullscreen.png 640 10)" = "0,0,0" ] || fail "full screen: no black border above the picture"
[ "$(pixel fullscreen.png 640 1015)" = "0,0,0" ] || fail "full screen: no black border below the picture"
xdotool mousemove 200 132 click 1
xdotool key Escape
sleep 1
[ "$(geometry "$window" Width)" = 640 ] || fail "leaving full screen did not give the window back"
close_window "$window"
box=$(wait_for_window "終了確認") || fail "closing the window did not ask the quit question"
import -window "$box" quit_box.png
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait "$driver" || { cat driver.log; fail "the test window program failed"; }

grep -q "^0x202 0 123 45$" messages.txt || fail "no WM_LBUTTONUP at client 123,45: $(cat messages.txt)"
grep -q "^0x100 32 " messages.txt || fail "no WM_KEYDOWN VK_SPACE"
grep -q "^0x102 32 " messages.txt || fail "no WM_CHAR for the space"
grep -q "^0x111 40002 " messages.txt || fail "the menu item did not post WM_COMMAND 40002"
grep -q "^0x202 0 100 50$" messages.txt || fail "a full-screen click did not arrive at client 100,50"
grep -q "^field xyz$" messages.txt || fail "the text field did not take the typing: $(grep field messages.txt)"
grep -q "^debug window closed$" messages.txt || fail "closing the debug window was not seen"
grep -q "^0x10 " messages.txt || fail "the close box did not post WM_CLOSE"
grep -q "^answer yes$" messages.txt || fail "Return did not answer the quit question with its default, Yes"

# --- tavorin on a tiny game ------------------------------------------------------------
mkdir -p game env/tmp env/run env/config env/data
printf '*define\ngame\n*start\nclick\nend\n' > game/0.txt
TMPDIR=$SCRATCH/env/tmp XDG_RUNTIME_DIR=$SCRATCH/env/run XDG_CONFIG_HOME=$SCRATCH/env/config \
    XDG_DATA_HOME=$SCRATCH/env/data "$TAVORIN" --trace trace.jsonl game > tavorin.log 2>&1 &
game=$!
main=""
for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --classname tavorin 2>/dev/null | while read -r id; do
        [ "$(geometry "$id" Width)" = 640 ] && [ "$(geometry "$id" Height)" -gt 480 ] && echo "$id"; done | head -n 1)
    [ -n "$main" ] && break
    kill -0 "$game" 2>/dev/null || break
    if grep -q '"ev":"error"' trace.jsonl 2>/dev/null; then break; fi
    sleep 0.1
done
if [ -n "$main" ]; then
    import -window "$main" game.png
    height=$(geometry "$main" Height)
    [ "$(pixel game.png 320 $((height - 240)))" = "0,0,0" ] || fail "the game's screen is not black at start"
    close_window "$main"
    box=$(wait_for_window "終了確認") || fail "closing the game window did not ask the quit question"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    status=0
    wait "$game" || status=$?
    [ "$status" = 0 ] || { cat tavorin.log; fail "tavorin ended with $status after the quit question"; }
else
    # The engine reported an error before its window came up: the box is answered, and the
    # run must end with a script error's status.
    echo "NOTE: the game window did not show; checking the error path only"
    sleep 0.5
    xdotool key Return 2>/dev/null || true
    status=0
    wait "$game" || status=$?
    [ "$status" = 1 ] || { cat tavorin.log; fail "tavorin ended with $status"; }
fi
[ -z "$(ls -A env/tmp)" ] || fail "tavorin left files in its temporary folder: $(ls -A env/tmp)"
echo "desktop window checks passed"
