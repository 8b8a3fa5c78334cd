#!/usr/bin/env bash
# The load dialog on the desktop shows, beside the chosen slot's line, the small picture
# of the screen at that save's snapshot: 160 x 120 pixels of the magenta screen the
# slot was saved from (the screen behind the dialog is green by then).
set -euo pipefail
tavorin=$1 scratch=$2 source=$3
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '%s\n' '*define' game '*start' 'bg #ff00ff,1' 'savegame 1' 'bg #00ff00,1' \
  'systemcall loaddlg' end > "$scratch/game/0.txt"
trace=$scratch/trace.jsonl

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
# How many pixels of the picture have the colour (#rrggbb).
pixels_of() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}

"$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
dialog=$(find_window "ロードメニュー")
[ -n "$dialog" ] || fail "the load dialog did not appear"
sleep 1
import -window "$dialog" "$scratch/dialog.png"
[ -f "$scratch/game/save1.png" ] || fail "the save wrote no picture"
shown=$(pixels_of "$scratch/dialog.png" '#ff00ff')
# The whole picture, and nothing else of its colour.
[ "$shown" -eq $((160 * 120)) ] || fail "the dialog shows $shown magenta pixels, not 160 x 120"
xdotool windowfocus --sync "$dialog" key Escape
wait "$pid" || fail "the run did not end cleanly"
trace_has "$trace" '"ev":"dialog","kind":"list","title":"ロードメニュー","answer":-1,"pictures":1'
echo "ok: screenshot in $scratch/dialog.png"
