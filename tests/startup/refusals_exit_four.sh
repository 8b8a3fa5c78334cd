#!/usr/bin/env bash
# A run that cannot start for a reason outside the script ends with status 4, after
# telling why: no temporary folder can be made, or the desktop has no display.
set -euo pipefail
tavorin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/game" "$scratch/runtime"
printf '*define\ngame\n*start\nend\n' > "$scratch/game/0.txt"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"

fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
TMPDIR="$scratch/no/such/folder" "$tavorin" --headless --trace "$scratch/trace.jsonl" \
  "$scratch/game" 2>"$scratch/err" || status=$?
[ "$status" -eq 4 ] || fail "without a temporary folder the run exited $status, expected 4"
grep -F -q '"title":"起動エラー"' "$scratch/trace.jsonl" || fail "no 起動エラー box in the trace"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$scratch" "$tavorin" "$scratch/game" \
  2>"$scratch/err" || status=$?
[ "$status" -eq 4 ] || fail "without a display the run exited $status, expected 4"
grep -q "display" "$scratch/err" || fail "no word of the display on stderr: $(cat "$scratch/err")"
echo "ok"
