#!/usr/bin/env bash
# Text out on the desktop: with the clipboard item switched on (here by an earlier
# headless run, whose choice the game's settings keep), each finished page is on the
# desktop's clipboard while the game waits, and --text-out gets the same pages as lines.
# Skipped (status 77) without xclip, which reads the clipboard.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '%s\n' '*define' 'game' '*start' '(漢字/かんじ)の一ページ目。\' '二ページ目@' 'click' 'end' |
  iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"
printf '%s\n' 'menu 40051' 'wait 10' > "$scratch/clipboard_on.events"
"$tavorin" --headless --events "$scratch/clipboard_on.events" "$scratch/game" ||
  fail "the headless run that switches the clipboard on failed"

trace=$scratch/trace.jsonl
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
# Waits up to 5 s for the clipboard to hold the text.
wait_for_clipboard() {
  for _ in $(seq 50); do
    [ "$(clipboard)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the clipboard holds '$(clipboard)', not '$1'"
}
wait_for_trace() {
  for _ in $(seq 100); do
    grep -F -q -- "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line with $1"
}

"$tavorin" --window --trace "$trace" --text-out "$scratch/pages.txt" "$scratch/game" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
wait_for_trace '"ev":"wait","kind":"page"'
wait_for_clipboard "漢字(かんじ)の一ページ目。"

xdotool mousemove --sync --window "$win" 320 300 click 1
wait_for_trace '"ev":"wait","kind":"click"'
wait_for_clipboard "二ページ目"
trace_has "$trace" '"ev":"clipboard","text":"二ページ目"'

close_and_quit "$pid"
trap - EXIT
expected=$(printf '%s\n' "漢字(かんじ)の一ページ目。" "二ページ目")
[ "$(cat "$scratch/pages.txt")" = "$expected" ] || fail "--text-out holds: $(cat "$scratch/pages.txt")"
echo "ok"
