#!/usr/bin/env bash
# Live reload under --author: played up to a choice, the script is rewritten and F5
# brings the game back to the same choice drawn by the new script; rewritten again so
# that a click wait stands where the choice was, F5 stops there and the caption says so.
# The --record file, rewritten after each reload, replays the reloaded session headless.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
# The script with background COLOUR, first line TEXT, and what follows the page wait.
write_script() {
  printf '%s\n' '*define' 'game' '*start' 'caption "ライブ"' "bg $1,1" "$2@" 'wait 300' \
    '二行目。\' "${@:3}" | iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"
}
choice=('select "北へ",*north,"南へ",*south' '*north' '北へ行った。@' 'end' '*south' '南へ行った。@' 'end')
write_script '#336699' '一行目。' "${choice[@]}"
trace=$scratch/trace.jsonl

waits_begun() { grep -c '"ev":"wait","kind":"'"$1"'"' "$trace" 2>/dev/null || true; }
wait_for() {
  for _ in $(seq 100); do
    [ "$(waits_begun "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "wait $2 of kind $1 never began"
}
# The strongest colour channel (red, green or blue) of the background on screen: the
# text window's shade over it darkens every channel alike.
strongest_channel() {
  import -window "$win" "$scratch/screen.png"
  local p="p{600,$((400 + bar))}"
  convert "$scratch/screen.png" -format "%[fx:$p.r > $p.g && $p.r > $p.b ? 1 : ($p.g > $p.b ? 2 : 3)]" info: |
    sed 's/^1$/red/; s/^2$/green/; s/^3$/blue/'
}
# Waits up to 3 s for the background to turn to that channel, and prints what it shows.
background_on_screen() {
  local seen
  for _ in $(seq 15); do
    seen=$(strongest_channel)
    [ "$seen" = "$1" ] && break
    sleep 0.2
  done
  echo "$seen"
}

"$tavorin" --window --author --record "$scratch/session.events" --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))
wait_for click 1
sleep 0.3
xdotool mousemove --sync $((X + 300)) $((Y + bar + 300)) click 1
wait_for page 1
sleep 0.3
xdotool click 1
wait_for choice 1
sleep 0.3
seen=$(background_on_screen blue)
[ "$seen" = "blue" ] || fail "the first background is not shown: $seen"

# New words and a new background, the same waits: back at the choice at once.
write_script '#993366' '一行目を書き直した。' "${choice[@]}"
xdotool windowfocus --sync "$win" key F5
wait_for choice 2
grep -q '"text":"一行目を書き直した。@"' "$trace" || fail "the reload did not read the new script"
sleep 0.5
seen=$(background_on_screen red)
[ "$seen" = "red" ] || fail "the new background is not shown: $seen"
title=$(xdotool getwindowname "$win")
[ "$title" = "ライブ" ] || fail "a reload that fits changed the caption to: $title"

# A click wait where the choice was: the replay stops at that wait and says where.
write_script '#339966' '一行目。' '選択肢はなくなった。@' 'end'
xdotool key F5
for _ in $(seq 50); do
  title=$(xdotool getwindowname "$win")
  [ "$title" != "ライブ" ] && break
  sleep 0.1
done
[ "$title" = "ライブ — reloaded; stopped where the new script differs (0.txt line 9)" ] ||
  fail "the caption after a reload that stopped early: $title"
grep -q '"text":"選択肢はなくなった。@"' "$trace" || fail "the stop is not at the new click wait"
seen=$(background_on_screen green)
[ "$seen" = "green" ] || fail "the stopped replay is not shown: $seen"
# From there the author plays on live: the click ends the wait and `end` the game.
# (The pointer is still over the window.)
xdotool click 1
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid" || fail "the game did not end cleanly after the live click"
# The record after the reloads: the replayed input and the live click, over the last
# script, from a fresh start (the session's settings left behind).
mkdir -p "$scratch/fresh_game"
cp "$scratch/game/0.txt" "$scratch/fresh_game/"
for var in XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME TMPDIR; do
  mkdir -p -m 700 "$scratch/replay_$var"
  export "$var=$scratch/replay_$var"
done
"$tavorin" --headless --events "$scratch/session.events" --trace "$scratch/replay.jsonl" \
  "$scratch/fresh_game" || fail "the record after the reloads does not replay"
grep -q '"ev":"waited","kind":"page","result":"click"' "$scratch/replay.jsonl" &&
  grep -q '"text":"選択肢はなくなった。@"' "$scratch/replay.jsonl" &&
  grep -q '"ev":"waited","kind":"click","result":"click"' <(tail -3 "$scratch/replay.jsonl") ||
  fail "the replay of the record after the reloads did not play to the end: $(cat "$scratch/session.events")"
echo "ok: live reload in $scratch"
