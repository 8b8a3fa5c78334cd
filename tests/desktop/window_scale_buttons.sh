#!/usr/bin/env bash
# A button in a scaled window: a real click on each screen pixel at the button's edges
# chooses it, and one on the next pixel outside does not, at 2×, at 3× and fitted, the
# same game pixels as at 1×.
set -euo pipefail
tavorin=$(realpath "$1") scratch=$2 source=$3 helpers=$4
XVFB_SCREEN=2560x1600x24
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
cd "$scratch/game"
"$(dirname "$tavorin")/tavpicture" bands sheet.bmp 80 40 ff0000 00ff00
# Button 1 covers the game pixels 100…179 by 100…139.
printf '%s\n' '*define' game '*start' 'bg #336699,1' '*again' 'btndef "sheet.bmp"' \
  'btn 1,100,100,80,40,0,0' 'btnwait %0' 'goto *again' > 0.txt
trace=$scratch/trace.jsonl

stop_game() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
fail() { echo "FAIL: $*" >&2; stop_game; exit 1; }
waits_ended() { grep -c '"ev":"waited","kind":"button"' "$trace" || true; }
# Clicks at window pixel X,Y and prints the number the button wait returned.
button_at() {
  local before
  before=$(waits_ended)
  xdotool mousemove --window "$win" "$1" "$2" click 1
  for _ in $(seq 50); do
    [ "$(waits_ended)" -gt "$before" ] && break
    sleep 0.1
  done
  grep '"ev":"waited","kind":"button"' "$trace" | tail -1 | grep -o '"result":-\?[0-9]*' | cut -d: -f2
}

# The first or the last screen pixel of game pixel G, whose square starts at OFFSET + G × STEP.
screen_pixel() {  # OFFSET STEP G first|last
  python3 -c 'import math, sys
offset, step, g = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
print(math.ceil(offset + (g + 1) * step) - 1 if sys.argv[4] == "last" else math.ceil(offset + g * step))' "$@"
}

# The scale, then where the picture starts across and the screen pixels a game pixel takes.
for run in "2 0 2" "3 0 3" "fit 100 1.25"; do
  read -r scale offset step <<<"$run"
  rm -f "$trace"
  "$tavorin" --window --scale "$scale" --trace "$trace" "$scratch/game" &
  pid=$!
  wait_for_window_of "$pid"
  win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  if [ "$scale" = fit ]; then
    bar=$((HEIGHT - 480))
    xdotool windowsize --sync "$win" 1000 $((600 + bar))
  else
    bar=$((HEIGHT - 480 * scale))
  fi
  for _ in $(seq 100); do
    grep -q '"kind":"button"' "$trace" 2>/dev/null && break
    sleep 0.1
  done
  sleep 0.5
  # The first and last screen pixel of the game pixels 100 and 179 (rows 100 and 139),
  # and the screen pixels just outside them.
  for probe in "100 first 100 first 1" "179 last 139 last 1" "99 last 100 first 0" \
               "180 first 139 last 0" "100 first 99 last 0" "179 last 140 first 0"; do
    read -r gx xend gy yend wanted <<<"$probe"
    x=$(screen_pixel "$offset" "$step" "$gx" "$xend")
    y=$(( $(screen_pixel 0 "$step" "$gy" "$yend") + bar ))
    seen=$(button_at "$x" "$y")
    [ "$seen" = "$wanted" ] ||
      fail "--scale $scale: a click at window pixel $x,$y (game pixel $gx,$gy) returned $seen, not $wanted"
  done
  stop_game
done
echo "ok"
