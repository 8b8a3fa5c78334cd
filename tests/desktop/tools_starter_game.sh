#!/usr/bin/env bash
# The starter game of `tavscript new` plays in a real window too: its title comes up
# with the cross-fade and the music, it waits for the click, and the window closes.
# Arguments: the tavorin binary, a scratch folder, the source folder, the helpers.
set -euo pipefail
tavorin=$1 scratch=$2 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"

rm -rf "$scratch/game"
"$(dirname "$tavorin")/tavscript" new "$scratch/game" > /dev/null
SDL_AUDIODRIVER=dummy "$tavorin" --trace "$scratch/trace.jsonl" "$scratch/game" > "$scratch/run.log" 2>&1 &
pid=$!
wait_for_window_of "$pid"
for _ in $(seq 100); do
  grep -q '"ev":"wait","kind":"page"' "$scratch/trace.jsonl" 2>/dev/null && break
  sleep 0.1
done
trace_has "$scratch/trace.jsonl" '"ev":"wait","kind":"page"'
trace_has "$scratch/trace.jsonl" '"ev":"effect","kind":10,"ms":800'
trace_has "$scratch/trace.jsonl" 'theme.wav'
close_and_quit "$pid"
grep -q '"ev":"error"' "$scratch/trace.jsonl" && fail "a script error: $(cat "$scratch/run.log")"
echo "the starter game plays in the desktop window"
