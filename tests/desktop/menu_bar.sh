#!/usr/bin/env bash
# The menu bar on the desktop: one click on an item that sits straight on the bar runs its
# command once, whether the button is let go at once or held; and in full screen the bar
# has the colours it has in a window, not the black of the picture under it.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3
source "$(dirname "$0")/lib/private_run.bash"
# Each insertmenu goes in front: the bar reads 終了, バージョン情報.
printf '%s\n' '*define' resetmenu 'insertmenu "バージョン情報",VERSION' 'insertmenu "終了",END' \
  game '*start' '*again' click 'goto *again' | iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"
trace=$scratch/trace.jsonl

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}'; }
count() { grep -c -F -- "$1" "$trace" || true; }
quit_box() { xdotool search --onlyvisible --name '^終了確認$' 2>/dev/null | head -1 || true; }
# The colour of pixel X,Y of a picture, as "R,G,B".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

"$tavorin" --window --trace "$trace" "$scratch/game" &
pid=$!
win=
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the window did not appear"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))
[ "$bar" -gt 0 ] || fail "no menu bar above the picture"

# One click on 終了 (the first item, at the left of the bar), then No to the quit question.
# The press and release come together, or with the button held for longer than GTK's
# menu timeout (half a second); each time the command runs exactly once.
clicks=0
for hold in 0 0.8; do
  clicks=$((clicks + 1))
  xdotool windowfocus --sync "$win"
  xdotool mousemove --sync $((X + 15)) $((Y + bar / 2)) mousedown 1
  sleep "$hold"
  xdotool mouseup 1
  box=
  for _ in $(seq 30); do
    box=$(quit_box)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "one click on 終了 (held ${hold}s) did not ask the quit question"
  xdotool windowfocus --sync "$box" key Escape
  for _ in $(seq 30); do
    [ "$(count '"title":"終了確認"')" = "$clicks" ] && break
    sleep 0.1
  done
  [ "$(count '"answer":"no"')" = "$clicks" ] || fail "the quit question was not answered No"
  sleep 0.5
  [ -z "$(quit_box)" ] || fail "one click on 終了 (held ${hold}s) asked the quit question twice"
  [ "$(count '"command":40001')" = "$clicks" ] ||
    fail "after $clicks clicks on 終了 the trace has $(count '"command":40001') of its commands"
  # Off the bar, so that no item is lit and the next move to 終了 is a move.
  xdotool mousemove --sync $((X + 320)) $((Y + bar + 240))
done
kill -0 "$pid" || fail "answering No ended the run"

# The bar in a window, the pointer still on the picture.
xdotool windowfocus --sync "$win"
sleep 0.3
import -window "$win" "$scratch/window.png"
convert "$scratch/window.png" -crop "640x$bar+0+0" +repage "$scratch/bar_window.png"

# In full screen the bar shows while the pointer is in the top rows, away from its items.
xdotool key alt+Return
for _ in $(seq 50); do
  [ "$(size_of "$win")" = 1024x768 ] && break
  sleep 0.1
done
[ "$(size_of "$win")" = 1024x768 ] || fail "Alt+Enter did not cover the screen"
sleep 0.3
xdotool mousemove --sync 1000 30 mousemove --sync 1000 5
sleep 0.5
import -window root "$scratch/fullscreen.png"
convert "$scratch/fullscreen.png" -crop "640x$bar+0+0" +repage "$scratch/bar_fullscreen.png"
[ "$(pixel "$scratch/fullscreen.png" 320 $((bar + 100)))" = "0,0,0" ] ||
  fail "full screen: the picture under the bar is not the game's black"
differ=$(compare -metric AE -fuzz 5% "$scratch/bar_window.png" "$scratch/bar_fullscreen.png" null: 2>&1 || true)
[ "${differ%% *}" = "0" ] ||
  fail "full screen: the bar differs from the bar in a window in ${differ%% *} pixels" \
    "(background $(pixel "$scratch/bar_fullscreen.png" 630 $((bar / 2))), in a window" \
    "$(pixel "$scratch/bar_window.png" 630 $((bar / 2))))"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "ok: screenshots in $scratch"
