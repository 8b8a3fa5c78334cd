#!/bin/sh
# Runs a test program with a temporary directory of its own, and fails when the program
# fails or leaves anything in it.
dir=$(mktemp -d) || exit 1
# Open to every user, as /tmp is: some tests play a part as an unprivileged user.
chmod 1777 "$dir"
TMPDIR=$dir "$@" > "$dir.log" 2>&1
status=$?
left=$(ls -A "$dir")
if [ $status -ne 0 ]; then cat "$dir.log"; fi
rm -rf "$dir" "$dir.log"
if [ -n "$left" ]; then
  echo "left behind in TMPDIR:" $left
  exit 1
fi
exit $status
