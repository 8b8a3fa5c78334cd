#!/usr/bin/env bash
# A button menu in a real window: the pointer moved over a button lights it (its piece
# of the button sheet is on the screen), and a real click on it chooses it.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
cd "$scratch/game"
"$(dirname "$tavorin")/tavpicture" bands sheet.bmp 80 40 ff0000 00ff00
printf '%s\n' '*define' game '*start' 'bg #336699,1' 'btndef "sheet.bmp"' \
  'btn 1,100,100,80,40,0,0' 'btn 2,300,100,80,40,80,0' 'btnwait %0' 'click' end > 0.txt
trace=$scratch/trace.jsonl

# The colour of pixel X,Y of a picture, as "R,G,B".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

"$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
for _ in $(seq 100); do
  grep -q '"kind":"button"' "$trace" 2>/dev/null && break
  sleep 0.1
done
trace_has "$trace" '"ev":"wait","kind":"button"'
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))

# Over button 2: its green piece of the sheet replaces the background there.
xdotool mousemove --sync $((X + 340)) $((Y + bar + 120))
lit=
for _ in $(seq 30); do
  sleep 0.2
  import -window "$win" "$scratch/over.png"
  if [ "$(pixel "$scratch/over.png" 340 $((bar + 120)))" = "0,255,0" ]; then lit=yes; break; fi
done
[ -n "$lit" ] || fail "button 2 is not lit under the pointer: $(pixel "$scratch/over.png" 340 $((bar + 120)))"
[ "$(pixel "$scratch/over.png" 140 $((bar + 120)))" = "51,102,153" ] ||
  fail "button 1 is lit too: $(pixel "$scratch/over.png" 140 $((bar + 120)))"

xdotool click 1
for _ in $(seq 50); do
  grep -q '"ev":"waited","kind":"button"' "$trace" && break
  sleep 0.1
done
trace_has "$trace" '"ev":"waited","kind":"button","result":2'
close_and_quit "$pid"
echo "ok: screenshot in $scratch"
