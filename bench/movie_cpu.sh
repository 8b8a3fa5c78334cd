#!/usr/bin/env bash
# CPU use of the desktop backend while a 640 × 480, 30 frames a second movie (MPEG-4
# part 2, every frame different, with a tone) plays in the window, over 10 s: decoding,
# scaling with libswscale, drawing and mixing. Goal: at most 25 % of one core.
#   bench/movie_cpu.sh path/to/tavorin [seconds] [codec]
set -euo pipefail
tavorin=$(realpath "$1") seconds=${2:-10} codec=${3:-mpeg4}
source "$(dirname "$0")/lib/idle_cpu.bash"

"$(dirname "$tavorin")/tavmovie" "$work/game/m.mkv" 640 480 336699:$(( (seconds + 5) * 1000 )):440 \
  --fps 30 --codec "$codec" --pattern
printf '%s\n' '*define' game '*start' 'movie "m.mkv"' end > "$work/game/0.txt"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} measure_idle_cpu "640 x 480 movie at 30 fps ($codec)"
