#!/usr/bin/env bash
# tavcheck finds nothing, neither error nor warning, in the demo and in every end-to-end
# game that plays through without a script error (made as its case makes it: the setup
# tools run in the game folder first).
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

check() {
  local name=$1 folder=$2
  if ! "$build/tavcheck" "$folder" > "$scratch/report.txt" 2>&1 || [ -s "$scratch/report.txt" ]; then
    echo "FAIL: tavcheck reports on $name:" >&2
    sed 's/^/  /' "$scratch/report.txt" >&2
    failures=$((failures + 1))
  fi
}

# The demo as scripts/run-demo plays it: with the snow layer plug-in beside it.
cp -r "$source/examples/demo" "$scratch/demo"
cp "$build/plugins/snow/snow.so" "$scratch/demo/"
check demo "$scratch/demo"
for case in "$source"/tests/e2e/*/; do
  expect=$case/expect
  [ -f "$expect" ] || continue
  # Cases that end in a script error or another exit status, or that the engine warns
  # about, are not clean games.
  if grep -q -E '"ev":"error"|"code":[1-9]|^exit [1-9]|^stderr[-a-z]* .*warning' "$expect"; then continue; fi
  name=$(basename "$case")
  game=$scratch/$name
  cp -r "$case" "$game"
  while read -r verb tool args; do
    [ "$verb" = setup ] || continue
    # shellcheck disable=SC2086
    case $tool in /*) ;; *) tool=$build/$tool ;; esac
    (cd "$game" && "$tool" $args > /dev/null)
  done < "$expect"
  while read -r verb plugin; do
    [ "$verb" = plugin ] || continue
    cp "$build/plugins/$plugin/$plugin.so" "$game/" 2>/dev/null || true
  done < "$expect"
  check "$name" "$game"
  rm -rf "$game"
done
[ "$failures" -eq 0 ] || { echo "$failures games with findings" >&2; exit 1; }
echo "no findings in the clean games"
