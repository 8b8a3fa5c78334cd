#!/usr/bin/env bash
# Full screen on the desktop: Alt+Enter covers the screen and brings the window back
# (screenshots of both), and choosing a menu item moves its check mark there.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3
source "$(dirname "$0")/lib/private_run.bash"
printf '*define\ngame\n*start\n*again\nclick\ngoto *again\n' > "$scratch/game/0.txt"

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'; }
wait_for_size() {  # window, wanted WxH
  for _ in $(seq 50); do
    [ "$(size_of "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Opens the n-th popup of the menu bar (1 = the first) with the keyboard, from the first.
open_popup() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --sync $((X + 12)) $((Y + 10)) click 1
  sleep 0.3
  for _ in $(seq 2 "$1"); do xdotool key Right; sleep 0.1; done
  sleep 0.3
}

"$tavorin" --window --trace "$scratch/trace.jsonl" "$scratch/game" &
pid=$!
win=
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the window did not appear"
sleep 0.5
window_size=$(size_of "$win")
import -window root "$scratch/window.png"

xdotool windowfocus --sync "$win" key alt+Return
wait_for_size "$win" 1024x768 || fail "Alt+Enter did not cover the screen (size $(size_of "$win"))"
sleep 0.3
import -window root "$scratch/fullscreen.png"
differ=$(compare -metric AE "$scratch/window.png" "$scratch/fullscreen.png" null: 2>&1 || true)
[ "${differ%% *}" != "0" ] || fail "the screen looks the same in full screen"
xdotool windowfocus --sync "$win" key alt+Return
wait_for_size "$win" "$window_size" || fail "Alt+Enter did not bring the window back (size $(size_of "$win"))"
grep -F -q '"command":40002' "$scratch/trace.jsonl" || fail "no switch to full screen in the trace"
grep -F -q '"command":40003' "$scratch/trace.jsonl" || fail "no switch back in the trace"

# The fourth popup holds the text speeds: 低速, 普通 (ticked at start), 高速.
sleep 0.3
open_popup 4
import -window root "$scratch/speed_before.png"
xdotool key Down Down Down Return
sleep 0.3
grep -F -q '"command":40016' "$scratch/trace.jsonl" || fail "choosing 高速 did not reach the engine"
open_popup 4
import -window root "$scratch/speed_after.png"
xdotool key Escape Escape
changed=$(compare -metric AE "$scratch/speed_before.png" "$scratch/speed_after.png" null: 2>&1 || true)
[ "${changed%% *}" != "0" ] || fail "the check mark did not move to 高速"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "ok: screenshots in $scratch"
