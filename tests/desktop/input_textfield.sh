#!/usr/bin/env bash
# The edit field of textfield in a real window: it appears over the game screen with the
# focus, takes typed text, and Tab ends it with getret 1. A full-width field refuses
# half-width text with its box and keeps the focus; Escape then empties it, and Escape on
# the empty field ends it.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
cd "$scratch/game"
printf '%s\n' '*define' game '*start' 'bg #336699,1' \
  'textfield $0,100,100,300,130,16,16,0' 'getret %0' \
  'if $0=="tavorin" if %0==1 mesbox "typed","tab"' \
  'textfield $1,100,200,300,230,16,16,1' \
  'if $1=="" mesbox "emptied","escape"' end > 0.txt
trace=$scratch/trace.jsonl

wait_for_trace() {
  for _ in $(seq 100); do
    grep -F -q -- "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line with $1"
}

# The colour of a pixel of a screenshot, as ImageMagick names it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

"$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
sleep 1
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))
import -window "$win" "$scratch/field.png"
[ "$(pixel "$scratch/field.png" 20 $((bar + 20)))" != "$(pixel "$scratch/field.png" 200 $((bar + 115)))" ] ||
  fail "no edit field over the game screen"

# The field has the focus: the typed text goes into it without a click.
xdotool type --delay 50 "tavorin"
xdotool key Tab
wait_for_trace '"ev":"input","kind":"textfield","answer":"tavorin"'
box=$(find_window "tab")
[ -n "$box" ] || fail "Tab did not end the field with getret 1"
xdotool windowfocus --sync "$box" key Return

# The full-width field: half-width text is refused, and the field keeps the focus.
# (Xvfb has no window manager to give the focus back to the game window when a box
# closes.)
sleep 1
xdotool windowfocus --sync "$win"
xdotool type --delay 50 "abc"
xdotool key Return
refusal=$(find_window "文字列入力")
[ -n "$refusal" ] || fail "half-width text in a full-width field showed no box"
xdotool windowfocus --sync "$refusal" key Return
wait_for_trace '"text":"全て全角文字で入力してください。"'
sleep 1
xdotool windowfocus --sync "$win"
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_for_trace '"ev":"input","kind":"textfield","answer":""'
box=$(find_window "escape")
[ -n "$box" ] || fail "Escape did not empty the field and end it"
xdotool windowfocus --sync "$box" key Return
wait "$pid" || fail "the run did not end cleanly"
echo "ok: screenshots in $scratch"
