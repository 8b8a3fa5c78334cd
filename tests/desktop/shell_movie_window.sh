#!/usr/bin/env bash
# A movie in the real window: the gtk backend under Xvfb plays a movie of one known
# colour, and a screenshot shows that colour over the whole client area, in a window
# and in full screen, where the picture is scaled to the screen (1024 × 768, the
# window's 4:3 exactly). Arguments: the tavorin binary, a scratch folder.
set -euo pipefail
tavorin=$1 scratch=$2
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"

"$(dirname "$tavorin")/tavmovie" "$scratch/game/m.avi" 160 120 2060a0:30000:440
printf '%s\n' '*define' 'game' '*start' 'bg #000000,1' 'movie "m.avi",click' 'end' \
  > "$scratch/game/0.txt"

# How many pixels of the screenshot have the movie's colour.
movie_pixels() {
  convert "$1" -format %c histogram:info:- | awk '/#2060A0/ { n += $1 } END { print n + 0 }'
}

# Starts the game in the given mode and waits until a screenshot shows at least $2
# pixels of the movie.
shows_movie() {
  SDL_AUDIODRIVER=dummy "$tavorin" "$1" --trace "$scratch/trace.jsonl" "$scratch/game" \
    > "$scratch/run.log" 2>&1 &
  local pid=$! seen=0
  wait_for_window_of "$pid"
  for _ in $(seq 40); do
    sleep 0.5
    import -window root "$scratch/shot.png"
    seen=$(movie_pixels "$scratch/shot.png")
    [ "$seen" -ge "$2" ] && break
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$seen" -ge "$2" ] || { cat "$scratch/run.log"; fail "$1: $seen pixels of the movie, not $2"; }
  trace_has "$scratch/trace.jsonl" '"ev":"movie","op":"play","file":"m.avi"'
  echo "$1: $seen pixels of the movie"
}

shows_movie --window $((640 * 480))
# In full screen the menu bar may lie over the top 30 rows.
shows_movie --fullscreen $((1024 * (768 - 30)))
