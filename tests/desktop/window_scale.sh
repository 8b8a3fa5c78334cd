#!/usr/bin/env bash
# The window's scale on the desktop. At 2× the window shows the 1× picture with every
# pixel doubled, exactly, and a click on a screen pixel reaches the game pixel under it;
# 3× chosen from the screen menu is kept for the game; fitted, a window of any size shows
# the whole picture with its aspect kept between black bands, and full screen and back
# give that size again; GDK_SCALE=2 gives the game a 1280 × 960 picture by itself.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3
XVFB_SCREEN=2560x1600x24
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"

# A picture without black whose neighbouring pixels all differ, so that a doubled or
# shifted column shows; the game writes the pointer's game pixel and a click count into
# its caption at every click.
python3 -c '
import sys
rows = bytearray()
for y in range(480):
    for x in range(640):
        rows += bytes((32 + (x * 7 + y) % 224, 32 + (y * 5 + x * 3) % 224, 32 + ((x ^ y) * 3) % 224))
sys.stdout.buffer.write(rows)' | "$(dirname "$tavorin")/tavpicture" rgb "$scratch/game/pic.bmp" 640 480
cat > "$scratch/game/0.txt" <<'SCRIPT'
*define
game
*start
bg "pic.bmp",1
mov %2,0
*again
click
getmousepos %0,%1
add %2,1
itoa $0,%0
itoa $1,%1
itoa $2,%2
add $0,","
add $0,$1
add $0," #"
add $0,$2
caption $0
goto *again
SCRIPT

stop_game() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
fail() { echo "FAIL: $*" >&2; stop_game; exit 1; }
start_game() {
  "$tavorin" --window "$@" "$scratch/game" &
  pid=$!
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "the window did not appear ($*)"
  clicks=0
  sleep 0.7
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
# The picture: the bottom W × H screen pixels of the window, under the menu bar.
picture() {  # W H FILE
  geometry
  import -window "$win" "$scratch/window.png"
  convert "$scratch/window.png" -gravity South -crop "$1x$2+0+0" +repage "$3"
}
same_pictures() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# A busy machine may show the picture late: these take screenshots for up to 10 s.
has_no_black() { [ "$(convert "$1" -format '%[min]' info:)" != 0 ]; }
wait_for_whole_picture() {  # W H FILE: until the picture, which has no black, is all there
  for _ in $(seq 50); do
    picture "$1" "$2" "$3"
    has_no_black "$3" && return 0
    sleep 0.2
  done
  return 1
}
wait_for_picture() {  # W H FILE EXPECTED
  for _ in $(seq 50); do
    picture "$1" "$2" "$3"
    same_pictures "$4" "$3" && return 0
    sleep 0.2
  done
  return 1
}
# Clicks at window pixel X,Y and prints the game pixel the game saw there (the click
# counted beforehand: this runs in a subshell).
game_pixel_at() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  for _ in $(seq 50); do
    name=$(xdotool getwindowname "$win")
    if [ "${name##* #}" = "$clicks" ]; then echo "${name%% #*}"; return 0; fi
    sleep 0.1
  done
  echo "no answer to click $clicks"
}
expect_pixel() {  # X Y WANTED
  clicks=$((clicks + 1))
  seen=$(game_pixel_at "$1" "$2")
  [ "$seen" = "$3" ] || fail "$label: a click at window pixel $1,$2 reached game pixel $seen, not $3"
}
settings() { cat "$XDG_DATA_HOME"/tavorin/*/tavorin-settings.ini 2>/dev/null || true; }

# 1×: the picture as the game drew it.
label=1x
start_game --scale 1
geometry
[ "$WIDTH" = 640 ] || fail "1x: window width $WIDTH"
bar=$((HEIGHT - 480))
wait_for_whole_picture 640 480 "$scratch/1x.png" || fail "1x: the picture did not show"
expect_pixel 100 $((bar + 50)) "100,50"
expect_pixel 639 $((bar + 479)) "639,479"
stop_game

# 2×: every pixel doubled; each of the four screen pixels of a game pixel reaches it.
label=2x
start_game --scale 2
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" -gt 960 ] || fail "2x: window ${WIDTH}x$HEIGHT"
bar=$((HEIGHT - 960))
convert "$scratch/1x.png" -scale 200% "$scratch/1x_doubled.png"
wait_for_picture 1280 960 "$scratch/2x.png" "$scratch/1x_doubled.png" ||
  fail "2x: the picture is not the 1x picture with every pixel doubled (see $scratch)"
expect_pixel 200 $((bar + 100)) "100,50"
expect_pixel 201 $((bar + 101)) "100,50"
expect_pixel 199 $((bar + 99)) "99,49"
expect_pixel 1279 $((bar + 959)) "639,479"
[ -z "$(settings)" ] || fail "--scale was kept as the game's choice: $(settings)"

# 3× from the screen menu (its fifth item), kept for the game's next run; tried again when
# a busy machine had not opened the menu by the time the keys came.
label=3x
for _ in 1 2 3; do
  xdotool mousemove --window "$win" 12 $((bar / 2)) click 1
  sleep 0.7
  xdotool key Down Down Down Down Down Return
  for _ in $(seq 30); do
    geometry
    [ "$WIDTH" = 1920 ] && break 2
    sleep 0.1
  done
  xdotool key Escape Escape
done
[ "$WIDTH" = 1920 ] || fail "3x from the menu: window width $WIDTH"
grep -q -x "scale=3" <<<"$(settings)" || fail "3x was not kept: $(settings)"
stop_game
start_game
geometry
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" -gt 1440 ] || fail "3x: the next run has a window of ${WIDTH}x$HEIGHT"
bar=$((HEIGHT - 1440))
convert "$scratch/1x.png" -scale 300% "$scratch/1x_tripled.png"
wait_for_picture 1920 1440 "$scratch/3x.png" "$scratch/1x_tripled.png" ||
  fail "3x: the picture is not the 1x picture tripled"
expect_pixel 302 $((bar + 152)) "100,50"
stop_game

# Fitted: a 1000 × 600 picture area shows the picture at 1.25, 800 × 600 with bands of
# 100 columns each side; full screen and back give the window its size again.
label=fit
start_game --scale fit
geometry
bar=$((HEIGHT - 480))
xdotool windowsize --sync "$win" 1000 $((600 + bar))
sleep 0.5
for _ in $(seq 50); do  # until the picture no longer fills the old 640 x 480
  picture 1000 600 "$scratch/fit.png"
  convert "$scratch/fit.png" -crop 800x600+100+0 +repage "$scratch/fitted.png"
  has_no_black "$scratch/fitted.png" && break
  sleep 0.2
done
for band in "100x600+0+0" "100x600+900+0"; do
  convert "$scratch/fit.png" -crop "$band" +repage "$scratch/band.png"
  [ "$(convert "$scratch/band.png" -format '%[max]' info:)" = 0 ] || fail "fit: the band $band is not black"
done
has_no_black "$scratch/fitted.png" ||
  fail "fit: black inside the 800x600 picture: its aspect or place is wrong"
expect_pixel 100 "$bar" "0,0"
expect_pixel 226 $((bar + 200)) "100,160"
expect_pixel 899 $((bar + 599)) "639,479"
xdotool windowfocus --sync "$win" key alt+Return
sleep 1
xdotool windowfocus --sync "$win" key alt+Return
for _ in $(seq 50); do
  geometry
  [ "${WIDTH}x$HEIGHT" = "1000x$((600 + bar))" ] && break
  sleep 0.1
done
[ "${WIDTH}x$HEIGHT" = "1000x$((600 + bar))" ] || fail "fit: after full screen the window is ${WIDTH}x$HEIGHT"
stop_game

# The desktop's scale: with GDK_SCALE=2 and no choice made, the picture is 1280 × 960.
label=hidpi
rm -f "$XDG_DATA_HOME"/tavorin/*/tavorin-settings.ini
GDK_SCALE=2 start_game
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" -gt 960 ] || fail "GDK_SCALE=2: window ${WIDTH}x$HEIGHT"
bar=$((HEIGHT - 960))
wait_for_picture 1280 960 "$scratch/hidpi.png" "$scratch/1x_doubled.png" ||
  fail "GDK_SCALE=2: the picture is not the 1x picture doubled"
expect_pixel 201 $((bar + 101)) "100,50"
stop_game
echo "ok: screenshots in $scratch"
