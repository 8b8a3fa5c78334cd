#!/usr/bin/env bash
# A game controller in a real window, through SDL's virtual joystick: A goes on at a
# click wait, the D-pad and the left stick move the choice highlight and A takes it, B
# opens the in-window menu (and closes it), the right shoulder held skips until the pad
# is unplugged, Start opens the menu bar, in which the D-pad and A choose フルスクリーン
# and later 終了, and A answers the quit question.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '%s\n' '*define' 'rmenu "スキップ",skip,"終了",end' game '*start' 'bg #336699,1' \
  '一頁目@' 'select "はい",*yes,"いいえ",*no' '*yes' 'はい@' '*no' '二頁目@' '三頁目@' \
  'wait 300' '四頁目@' '五頁目@' | sed '1s/^/\xef\xbb\xbf/' > "$scratch/game/0.txt"
trace=$scratch/trace.jsonl pad=$scratch/pad
: > "$pad"

# Waits up to 10 s for the count of trace lines holding TEXT to reach N.
wait_for_count() {
  for _ in $(seq 100); do
    [ "$(grep -c -F -- "$2" "$trace" 2>/dev/null || true)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "no $1 trace lines with $2"
}
# Presses and lets go of a button of the virtual pad.
press() {
  echo "pad $1" >> "$pad"
  sleep 0.15
  echo "padup $1" >> "$pad"
  sleep 0.25
}

TAVORIN_TEST_VIRTUAL_PAD=$pad "$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)

wait_for_count 1 '"ev":"wait","kind":"click"'
press a
wait_for_count 1 '"ev":"waited","kind":"click","result":"click"'

wait_for_count 1 '"ev":"wait","kind":"choice"'
press dpdown
echo "stick 0 30000" >> "$pad"  # the left stick, down
sleep 0.15
echo "stick 0 0" >> "$pad"
sleep 0.25
import -window "$win" "$scratch/second_choice.png"
press a
wait_for_count 1 '"ev":"waited","kind":"choice","result":1'

wait_for_count 2 '"ev":"wait","kind":"click"'
import -window "$win" "$scratch/page.png"
press b
sleep 0.5
import -window "$win" "$scratch/menu.png"
differ=$(compare -metric AE "$scratch/page.png" "$scratch/menu.png" null: 2>&1 || true)
[ "${differ%% *}" != "0" ] || fail "the in-window menu is not on the screen"
press b
wait_for_count 1 '"ev":"menu_action","action":"cancel"'
press a
wait_for_count 2 '"ev":"waited","kind":"click","result":"click"'

# Unplugged while it holds the skip, the pad lets go: 四頁目 waits. Plugged in again, it
# works as before.
wait_for_count 3 '"ev":"wait","kind":"click"'
echo "pad rightshoulder" >> "$pad"
wait_for_count 1 '"ev":"waited","kind":"click","result":"skip"'
echo "unplug" >> "$pad"

# 四頁目: the menu bar's first menu (画面) opens at its first item, フルスクリーン.
wait_for_count 4 '"ev":"wait","kind":"click"'
echo "plug" >> "$pad"
sleep 0.5
import -window root "$scratch/before_menu_bar.png"
press start
sleep 0.3
import -window root "$scratch/menu_bar.png"
differ=$(compare -metric AE "$scratch/before_menu_bar.png" "$scratch/menu_bar.png" null: 2>&1 || true)
[ "${differ%% *}" != "0" ] || fail "Start opened no menu"
press dpdown
press dpup
press a
wait_for_count 1 '"ev":"command","command":40002'
# In full screen the hidden bar comes back at the top for Start, and B closes its menu.
sleep 1
import -window root "$scratch/full_screen.png"
press start
sleep 0.3
import -window root "$scratch/full_screen_menu.png"
differ=$(compare -metric AE "$scratch/full_screen.png" "$scratch/full_screen_menu.png" null: 2>&1 || true)
[ "${differ%% *}" != "0" ] || fail "Start showed no menu in full screen"
press b
press back
wait_for_count 1 '"ev":"command","command":40003'

# Left from the first menu goes round to the bar's last item, 終了; its question is
# answered with A (はい).
press start
press dpleft
press a
quit=$(find_window "終了確認")
[ -n "$quit" ] || fail "終了 chosen with the pad did not ask the quit question"
press a
wait "$pid" || fail "the run did not end cleanly"
trace_has "$trace" '"ev":"msgbox","title":"終了確認","text":"終了しますか？","answer":"yes"'
[ "$(grep -c '"result":"skip"' "$trace")" = 1 ] || fail "the unplugged pad still held Ctrl"
echo "ok: screenshots in $scratch"
