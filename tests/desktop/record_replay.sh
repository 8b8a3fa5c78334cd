#!/usr/bin/env bash
# A desktop session played with real input (clicks at two text waits, a timed wait
# between them, a choice taken with the pointer, a gamepad's A at the next text wait,
# the window closed) is recorded with
# --record; the headless replay of that events file reaches the same waits at the same
# times and dumps the same pictures, and the desktop showed those pictures on screen.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
# The random number is printed, so the first picture also shows that the seed was kept.
printf '%s\n' '*define' 'game' '*start' 'bg #336699,1' 'rnd %1,1000' \
  '一行目、乱数は%1。@' 'wait 700' '二行目、時間待ちの後。\' \
  'select "北へ",*north,"南へ",*south' '*north' '北へ行った。@' 'end' \
  '*south' '南へ行った。@' '終わり。@' 'end' | iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"
trace=$scratch/desktop.jsonl record=$scratch/session.events pad=$scratch/pad
: > "$pad"
# The replay starts from the game folder and settings as the session found them (the
# session leaves its settings behind in both).
cp -r "$scratch/game" "$scratch/replay_game"

waits_begun() { grep -c '"ev":"wait","kind":"'"$1"'"' "$trace" 2>/dev/null || true; }
wait_for() {
  for _ in $(seq 100); do
    [ "$(waits_begun "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "wait $2 of kind $1 never began"
}

TAVORIN_TEST_VIRTUAL_PAD=$pad "$tavorin" --window --record "$record" --dump "$scratch/desktop" --trace "$trace" "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
bar=$((HEIGHT - 480))

wait_for click 1
sleep 0.4
xdotool mousemove --sync $((X + 300)) $((Y + bar + 300)) click 1
wait_for page 1
sleep 0.4
xdotool click 1
wait_for choice 1
# The window's picture at the choice, once it is painted (compared with its dump below).
for _ in $(seq 15); do
  sleep 0.2
  import -window "$win" "$scratch/choice_on_screen.png"
  [ -f "$scratch/desktop/00003.png" ] || continue
  convert "$scratch/choice_on_screen.png" -crop "640x480+0+$bar" +repage "$scratch/choice_screen.png"
  [ "$(compare -metric AE "$scratch/choice_screen.png" "$scratch/desktop/00003.png" null: 2>&1)" = "0" ] && break
done
# The second choice, 南へ, is the line at y 56 (the text window's second line).
xdotool mousemove --sync $((X + 45)) $((Y + bar + 56))
sleep 0.3
xdotool click 1
wait_for click 2
sleep 0.3
# The pad's A stands for a click: it is recorded as the button it makes.
echo "pad a" >> "$pad"
sleep 0.15
echo "padup a" >> "$pad"
wait_for click 3
sleep 0.3
close_and_quit "$pid"

[ -s "$record" ] || fail "no events file was recorded"
grep -q '^seed [0-9]' "$record" || fail "the record does not begin with the seed: $(head -3 "$record")"
grep -q '^click 300 300$' "$record" || fail "the first click is not in the record"
grep -q '^close$' "$record" || fail "closing the window is not in the record"
grep -q '^answer yes$' "$record" || fail "the quit question's answer is not in the record"

for var in XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME TMPDIR; do
  mkdir -p -m 700 "$scratch/replay_$var"
  export "$var=$scratch/replay_$var"
done
"$tavorin" --headless --events "$record" --dump "$scratch/headless" --trace "$scratch/headless.jsonl" \
  "$scratch/replay_game" || fail "the headless replay failed"

# The same waits at the same moments of the engine's clock.
waits() { grep -o '"t":[0-9]*,"ev":"waite\{0,1\}d\{0,1\}","kind":"[a-z]*"' "$1"; }
diff <(waits "$trace") <(waits "$scratch/headless.jsonl") >&2 ||
  fail "the replay's waits differ from the session's"
grep -q '"text":"南へ行った。@"' "$scratch/headless.jsonl" ||
  fail "the replay did not take the second choice"
grep -q '"text":"終わり。@"' "$scratch/headless.jsonl" || fail "the replay did not take the pad's A"

# The same picture at every wait, the exit's included.
desktop=$(cd "$scratch/desktop" && ls) headless=$(cd "$scratch/headless" && ls)
[ "$desktop" = "$headless" ] || fail "the desktop dumped $desktop, the replay $headless"
[ "$(echo "$desktop" | wc -l)" -eq 6 ] || fail "expected 6 dumps: $desktop"
for f in $desktop; do
  cmp -s "$scratch/desktop/$f" "$scratch/headless/$f" || fail "dump $f differs between the session and its replay"
done

# The desktop's dump at the choice is what its window showed there.
convert "$scratch/choice_on_screen.png" -crop "640x480+0+$bar" +repage "$scratch/choice_screen.png"
different=$(compare -metric AE "$scratch/choice_screen.png" "$scratch/desktop/00003.png" null: 2>&1 || true)
[ "$different" = "0" ] || fail "the window at the choice differs from its dump in $different pixels"
echo "ok: record and replay in $scratch"
