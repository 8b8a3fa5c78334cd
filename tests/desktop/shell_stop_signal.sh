#!/usr/bin/env bash
# SIGTERM ends a desktop run in order even while a modal box is open: the quit question
# closes as if answered no, and the run ends with status 143 and no temporary folder.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '*define\ngame\n*start\nclick\nend\n' > "$scratch/game/0.txt"

"$tavorin" --trace "$scratch/trace.jsonl" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
"$helpers/x11_close" "$pid" || fail "cannot ask the window to close"
[ -n "$(find_window "終了確認")" ] || fail "closing the window did not ask the quit question"

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the run did not end on SIGTERM"; }
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || fail "the run ended with $status after SIGTERM, expected 143"
trace_has "$scratch/trace.jsonl" '"answer":"no"'
trace_has "$scratch/trace.jsonl" '"ev":"exit","code":143'
[ -z "$(ls -A "$TMPDIR")" ] || fail "the temporary folder was left behind"
echo "ok"
