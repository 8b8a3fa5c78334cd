#!/usr/bin/env bash
# Started on the desktop without a game folder where there is no game (as the desktop's
# menu starts it), tavorin asks for the game's folder: cancelling ends the program
# quietly, a chosen folder is played. Where a game is, or with a folder given, it asks
# nothing.
set -euo pipefail
tavorin=$(realpath "$1") scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '*define\ngame\n*start\n*again\nclick\ngoto *again\n' > "$scratch/game/0.txt"
mkdir -p "$scratch/nothing"
export GSETTINGS_BACKEND=memory  # the chooser keeps its own settings, not in the desktop's
title='ゲームのフォルダを選んでください'
trace=$scratch/trace.jsonl

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
start_in() {  # FOLDER ARGS...: tavorin started there
  local folder=$1
  shift
  rm -f "$trace"
  (cd "$folder" && exec "$tavorin" --trace "$trace" "$@") &
  pid=$!
}

# Cancelled: no game, no error box, status 0.
start_in "$scratch/nothing"
chooser=$(find_window "^$title\$")
[ -n "$chooser" ] || fail "no folder chooser titled $title"
xdotool windowfocus --sync "$chooser" key Escape
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "cancelling the chooser ended with $status"
trace_has "$trace" '"ev":"dialog","kind":"folder","title":"'"$title"'","cancelled":true'
if grep -q '"ev":"msgbox"' "$trace"; then fail "cancelling showed a box: $(grep msgbox "$trace")"; fi

# Chosen: the location typed into the chooser, then its folder opened.
start_in "$scratch/nothing"
chooser=$(find_window "^$title\$")
[ -n "$chooser" ] || fail "no folder chooser the second time"
xdotool windowfocus --sync "$chooser" key ctrl+l
sleep 0.3
xdotool type --delay 20 "$scratch/game/"
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key Return
wait_for_window_of "$pid"
trace_has "$trace" '"answer":"'"$scratch/game"'"'
close_and_quit "$pid"

# A game where it starts, or a folder given: no question.
for start in "$scratch/game" "$scratch/nothing $scratch/game"; do
  # shellcheck disable=SC2086
  start_in $start
  wait_for_window_of "$pid"
  close_and_quit "$pid"
  if grep -q '"kind":"folder"' "$trace"; then fail "started as $start, it asked for a folder"; fi
done
echo "ok"
