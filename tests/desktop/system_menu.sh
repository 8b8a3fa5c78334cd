#!/usr/bin/env bash
# The system menu and the input dialog in a real window: the input dialog appears at the
# size the script gives and takes typed text; a right click in the click wait draws the in-window menu over the
# screen, a click on its "セーブ" shows the slot menu, and Escape leaves it.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
cd "$scratch/game"
printf '%s\n' '*define' 'rmenu "SAVE",save,"END",end' game '*start' 'bg #336699,1' \
  '一頁目@' 'inputstr $0,"name",20,0,300,150,240,30' 'if $0=="tavorin" mesbox "typed","done"' end > 0.txt
trace=$scratch/trace.jsonl

wait_for_trace() {
  for _ in $(seq 100); do
    grep -F -q -- "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line with $1"
}

"$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
wait_for_trace '"ev":"wait","kind":"click"'
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))
import -window "$win" "$scratch/page.png"

# Two items: "SAVE" at y 212-239, "END" at 240-267, centred.
xdotool mousemove --sync $((X + 320)) $((Y + bar + 300)) click 3
sleep 1
import -window "$win" "$scratch/menu.png"
[ "$(compare -metric AE "$scratch/page.png" "$scratch/menu.png" null: 2>&1 || true)" != 0 ] ||
  fail "the right click drew no menu"
xdotool mousemove --sync $((X + 320)) $((Y + bar + 220))
sleep 0.5
xdotool click 1
wait_for_trace '"ev":"menu_action","action":"save"'
sleep 1
import -window "$win" "$scratch/slots.png"
[ "$(compare -metric AE "$scratch/menu.png" "$scratch/slots.png" null: 2>&1 || true)" != 0 ] ||
  fail "choosing save showed no slot menu"
xdotool key Escape
wait_for_trace '"ev":"slot_menu","kind":"save"'
trace_has "$trace" '"chosen":-1'

# The page goes on; the input dialog takes typed text.
xdotool mousemove --sync $((X + 320)) $((Y + bar + 300)) click 1
dialog=$(find_window "文字列入力")
[ -n "$dialog" ] || fail "the input dialog did not appear"
# The script's sizes in points, at 96 pixels to the inch: at least 400 × 200 pixels.
(
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  [ "$WIDTH" -ge 400 ] && [ "$HEIGHT" -ge 200 ] || fail "the input dialog is $WIDTH × $HEIGHT"
)
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 50 "tavorin"
xdotool key Return
wait_for_trace '"ev":"input","prompt":"name","answer":"tavorin"'
box=$(find_window "done")
[ -n "$box" ] || fail "the typed text did not reach the script"
xdotool windowfocus --sync "$box" key Return
wait "$pid" || fail "the run did not end cleanly"
echo "ok: screenshots in $scratch"
