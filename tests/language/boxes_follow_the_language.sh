#!/usr/bin/env bash
# The engine's own boxes in a headless run: the exact Japanese texts by default, English
# with --lang en or TAVORIN_LANG=en (the trace records the box as it was shown); the
# game's text and the script error messages stay as they are in every language; a
# language without a catalogue is a bad command line, and only a warning from the
# environment.
set -euo pipefail
tavorin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/game" "$scratch/broken" "$scratch/runtime"
printf '%s\n' '*define' game '*start' 'こんにちは@' '*loop' click 'goto *loop' |
  iconv -f UTF-8 -t CP932 > "$scratch/game/0.txt"
printf '*define\ngame\n*start\nxyz\n' > "$scratch/broken/0.txt"
printf 'wait 2000\nmenu 40028\nanswer no\n' > "$scratch/events"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
  XDG_DATA_HOME="$scratch/data" TMPDIR="$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The trace's boxes, texts and errors, without their times.
run() {  # GAME ARGS...
  local game=$1
  shift
  "$tavorin" --headless --events "$scratch/events" --trace - "$@" "$game" 2>"$scratch/err" |
    grep -E '"ev":"(msgbox|text|error)"' | sed 's/^{"t":[0-9]*,/{/' || true
}

japanese='{"ev":"text","text":"こんにちは@"}
{"ev":"msgbox","title":"リセット確認","text":"リセットしますか？","answer":"no"}
{"ev":"msgbox","title":"終了確認","text":"終了しますか？","answer":"yes"}'
english='{"ev":"text","text":"こんにちは@"}
{"ev":"msgbox","title":"Reset","text":"Do you want to reset?","answer":"no"}
{"ev":"msgbox","title":"Quit","text":"Do you want to quit?","answer":"yes"}'

[ "$(run "$scratch/game")" = "$japanese" ] || fail "default: $(run "$scratch/game")"
[ "$(run "$scratch/game" --lang ja)" = "$japanese" ] || fail "--lang ja: $(run "$scratch/game" --lang ja)"
[ "$(run "$scratch/game" --lang en)" = "$english" ] || fail "--lang en: $(run "$scratch/game" --lang en)"
[ "$(TAVORIN_LANG=en run "$scratch/game")" = "$english" ] || fail "TAVORIN_LANG=en"
[ "$(TAVORIN_LANG=en run "$scratch/game" --lang ja)" = "$japanese" ] || fail "--lang ja does not win"

errors=$(run "$scratch/broken")
grep -q -F '"ev":"error","title":"構文エラー"' <<<"$errors" || fail "no script error: $errors"
[ "$(run "$scratch/broken" --lang en)" = "$errors" ] || fail "--lang en changed a script error"

status=0
"$tavorin" --headless --lang fr "$scratch/game" 2>"$scratch/err" || status=$?
[ "$status" = 2 ] || fail "--lang fr exited $status, not 2"
grep -q 'no catalogue' "$scratch/err" || fail "--lang fr: $(cat "$scratch/err")"
[ "$(TAVORIN_LANG=fr run "$scratch/game")" = "$japanese" ] || fail "TAVORIN_LANG=fr did not stay Japanese"
grep -q 'TAVORIN_LANG' "$scratch/err" || fail "TAVORIN_LANG=fr gave no warning"
echo ok
