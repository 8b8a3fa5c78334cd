#!/usr/bin/env bash
# The desktop window of a waiting game: a second copy of the same game is refused, and
# closing the window asks the quit question; answering yes ends the run cleanly.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
printf '*define\ngame\n*start\nclick\nend\n' > "$scratch/game/0.txt"

fail() { echo "FAIL: $*" >&2; exit 1; }
trace_has() { grep -F -q -- "$2" "$1" || fail "no trace line with $2 in $1"; }

"$tavorin" --trace "$scratch/trace.jsonl" "$scratch/game" &
pid=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 || fail "the window did not appear"
sleep 0.5
import -window root "$scratch/waiting.png"

status=0
"$tavorin" --headless --trace "$scratch/second.jsonl" "$scratch/game" || status=$?
[ "$status" -eq 4 ] || fail "the second copy exited $status, expected 4 (refused to start)"
trace_has "$scratch/second.jsonl" '"text":"同時に二つ実行しないでください"'
kill -0 "$pid" || fail "the first copy did not survive the second"

"$helpers/x11_close" "$pid" || fail "cannot ask the window to close"
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --name "終了確認" 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "closing the window did not ask the quit question"
import -window root "$scratch/quit_question.png"
xdotool windowfocus --sync "$box" key Return

status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the run ended with $status after yes, expected 0"
trace_has "$scratch/trace.jsonl" '"title":"終了確認"'
trace_has "$scratch/trace.jsonl" '"answer":"yes"'
[ -z "$(ls -A "$TMPDIR")" ] || fail "the temporary folder was left behind"
echo "ok: screenshots in $scratch"
