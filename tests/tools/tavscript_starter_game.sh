#!/usr/bin/env bash
# `tavscript new` writes a starter game that tavcheck finds nothing in and that plays
# headless from the title through either branch of its choice to its end, with its
# music, its sound and its transitions; a folder with files in it is refused.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

game=$scratch/game
"$build/tavscript" new "$game" > /dev/null || fail "tavscript new failed"
for file in 0.txt title.bmp bg/room.bmp bg/street.bmp bgm/theme.wav se/chime.wav; do
  [ -s "$game/$file" ] || fail "no $file in the starter game"
done
report=$("$build/tavcheck" "$game") || fail "tavcheck finds errors: $report"
[ -z "$report" ] || fail "tavcheck reports: $report"
if "$build/tavscript" new "$game" 2> /dev/null; then fail "a second new into the folder was accepted"; fi

# Title, first page, the choice (the first item at y 392, the second at 418), then the
# pages of the branch and the ending.
play() {
  local y=$1 trace=$scratch/trace-$1.jsonl
  printf '%s\n' "wait 3000" "click" "wait 3000" "click" "wait 3000" "click 90 $y" \
    "wait 3000" "click" "wait 3000" "click" "wait 3000" "click" > "$scratch/events"
  mkdir -p "$scratch/dumps"
  timeout 60 "$build/tavorin" --headless --events "$scratch/events" --trace "$trace" \
    --dump "$scratch/dumps" "$game" || fail "the starter game exited $? (choice at y $y)"
  grep -q '"ev":"error"' "$trace" && fail "a script error: $(grep '"ev":"error"' "$trace")"
  grep -q '"ev":"exit","code":0' "$trace" || fail "the game did not end (choice at y $y)"
  grep -q '"choices":\["外へ出る","部屋に残る"\]' "$trace" || fail "no choice shown"
  grep -q '"ev":"effect","kind":10,"ms":800' "$trace" || fail "no cross-fade"
  echo "$trace"
}
street=$(play 392)
stay=$(play 418)
grep -q '"ev":"effect","kind":2,"ms":600' "$street" || fail "the street has no wipe"
grep -q '外に出ました' "$street" || fail "the first item does not lead outside"
grep -q '本を読む' "$stay" || fail "the second item does not stay in the room"
grep -q '本を読む' "$street" && fail "the street branch runs into the room branch"
grep -q 'theme.wav' "$street" || fail "no music"
grep -q 'chime.wav' "$street" || fail "no sound"

# The right-click menu: on the second page, "セーブ" (the first item) into slot 1, then
# in a second run "ロード" (the second item) from slot 1, each confirmed with Left and
# Return (the yes of the question).
menu_run() {
  local name=$1; shift
  printf '%s\n' "wait 3000" "click" "wait 3000" "rclick" "$@" "wait 500" "key Down" \
    "wait 200" "key Return" "wait 500" "key Left" "wait 200" "key Return" "wait 500" \
    "click" > "$scratch/events-$name"
  timeout 60 "$build/tavorin" --headless --events "$scratch/events-$name" \
    --trace "$scratch/trace-$name.jsonl" "$game" || fail "the $name run exited $?"
}
menu_run save "wait 500" "key Down" "wait 200" "key Return"
grep -q '"ev":"menu_action","action":"save"' "$scratch/trace-save.jsonl" || fail "no save menu"
grep -q '"ev":"save","slot":1' "$scratch/trace-save.jsonl" || fail "slot 1 not saved"
[ -s "$game/save1.dat" ] || fail "no save1.dat"
menu_run load "wait 500" "key Down" "wait 200" "key Down" "wait 200" "key Return"
grep -q '"ev":"menu_action","action":"load"' "$scratch/trace-load.jsonl" || fail "no load menu"
grep -q '"ev":"load","slot":1' "$scratch/trace-load.jsonl" || fail "slot 1 not loaded"
echo "the starter game plays both branches and saves and loads through its menu"
