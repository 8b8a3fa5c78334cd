#!/usr/bin/env bash
# The first program a game starts on the desktop is asked about in a box that names its
# command line; the answer (yes) is kept for the game, so the next run starts it unasked.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '*define\ngame\n*start\nwinexec "ran.sh desk",1\nclick\nend\n' > "$scratch/game/0.txt"
printf '#!/bin/sh\ntouch "ran-$1"\n' > "$scratch/game/ran.sh"
chmod +x "$scratch/game/ran.sh"
mark=$scratch/game/ran-desk
wait_for_mark() {
  for _ in $(seq 50); do [ -e "$mark" ] && return 0; sleep 0.1; done
  return 1
}

"$tavorin" --trace "$scratch/first.jsonl" "$scratch/game" &
pid=$!
box=$(find_window "プログラムの起動")
[ -n "$box" ] || fail "the game started a program without asking"
import -window root "$scratch/question.png"
[ ! -e "$mark" ] || fail "the program ran before the answer"
xdotool windowfocus --sync "$box" key Return
wait_for_mark || fail "the program did not start after yes"
trace_has "$scratch/first.jsonl" '"title":"プログラムの起動"'
trace_has "$scratch/first.jsonl" 'ran.sh desk'
close_and_quit "$pid"

rm "$mark"
"$tavorin" --trace "$scratch/second.jsonl" "$scratch/game" &
pid=$!
wait_for_mark || fail "the second run did not start the program"
grep -F -q 'プログラムの起動' "$scratch/second.jsonl" && fail "the second run asked again"
close_and_quit "$pid"
echo "ok: screenshot in $scratch"
