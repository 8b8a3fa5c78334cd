# Sourced by the desktop tests: failing, reading the trace, and waiting for windows.
fail() { echo "FAIL: $*" >&2; exit 1; }
trace_has() { grep -F -q -- "$2" "$1" || fail "no trace line with $2 in $1"; }
# Waits up to 10 s for a visible window of the process.
wait_for_window_of() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the window did not appear"
}
# Prints the first visible window with this title that appears within 5 s (nothing if none).
find_window() {
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
}
# Closes the window of the process, answers yes to the quit question, and waits for the end.
close_and_quit() {
  "$helpers/x11_close" "$1" || fail "cannot ask the window to close"
  quit=$(find_window "終了確認")
  [ -n "$quit" ] || fail "closing the window did not ask the quit question"
  xdotool windowfocus --sync "$quit" key Return
  wait "$1" || fail "the run did not end cleanly"
}
