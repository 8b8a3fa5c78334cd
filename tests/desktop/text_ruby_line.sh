#!/usr/bin/env bash
# A line of Japanese text with ruby in the desktop window: every expected character
# cell and the ruby strip above the base hold text pixels, and no text pixel lies
# outside the text window. Arguments: the tavorin binary, a scratch folder, the sources.
set -euo pipefail
tavorin=$1 scratch=$2
source "$(dirname "$0")/lib/private_run.bash"
# Window (20,20)-(619,200) without tint over the black screen; 32-pixel cells from
# (40,60), 8 pixels of line spacing, no shadow. With ruby on, the base line sits at
# y = 60 + 40 - 32 = 68 and the half-size reading (16 pixels) directly above it.
printf '%s\n' '*define' 'game' '*start' \
  'setwindow 40,60,16,4,32,32,0,8,0,1,0,#ffffff,20,20,619,200' 'rubyon' \
  '(漢字/かんじ)を読む@' 'end' | iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$tavorin" --trace "$scratch/trace.jsonl" "$scratch/game" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && grep -q '"ev":"wait"' "$scratch/trace.jsonl" 2>/dev/null && break
  sleep 0.1
done
[ -n "$window" ] || fail "the window did not appear"
grep -q '"ev":"wait","kind":"click"' "$scratch/trace.jsonl" || fail "the text did not reach its click wait"
sleep 0.5
import -window "$window" "$scratch/window.png"

# The drawing area is the bottom 640 x 480 of the window (the menu bar is above it).
height=$(identify -format '%h' "$scratch/window.png")
convert "$scratch/window.png" -crop "640x480+0+$((height - 480))" +repage "$scratch/screen.png"
convert "$scratch/screen.png" -threshold 50% -negate -compress none pbm:- | tr -s ' \n' '\n\n' | tail -n +4 |
  awk 'NF { n = NR - 1; if ($1 == 1) print n % 640, int(n / 640) }' > "$scratch/ink.txt"
[ -s "$scratch/ink.txt" ] || fail "no text pixels at all"

outside=$(awk '$1 < 20 || $1 > 619 || $2 < 20 || $2 > 200' "$scratch/ink.txt" | wc -l)
[ "$outside" -eq 0 ] || fail "$outside text pixels outside the window"
inked() { awk -v l="$1" -v t="$2" -v r="$3" -v b="$4" '$1 >= l && $1 < r && $2 >= t && $2 < b { n++ } END { print n + 0 }' "$scratch/ink.txt"; }
for x in 40 72 104 136 168; do
  [ "$(inked "$x" 68 $((x + 32)) 100)" -gt 20 ] || fail "no character in the cell at x=$x"
done
[ "$(inked 40 52 104 68)" -gt 20 ] || fail "no ruby above the base characters"
[ "$(inked 104 52 200 68)" -eq 0 ] || fail "ruby pixels beyond the base group"
[ "$(inked 200 20 620 201)" -eq 0 ] || fail "text pixels after the end of the line"
echo "ok: screenshot in $scratch/screen.png"
