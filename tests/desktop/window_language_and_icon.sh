#!/usr/bin/env bash
# The engine's own texts on the desktop: the menu bar shows the exact Japanese texts by
# default and English ones with --lang en (as the trace of the native bar says, with a
# screenshot of each), the quit question follows, a game's own menu stays as the game
# wrote it, and the window carries the program's icon.
set -euo pipefail
tavorin=$1 scratch=$2 source=$3 helpers=$4
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
printf '*define\ngame\n*start\n*again\nclick\ngoto *again\n' > "$scratch/game/0.txt"
mkdir -p "$scratch/own_menu"
printf '%s\n' '*define' resetmenu 'insertmenu "文字",font' 'insertmenu "おしまい",END' game '*start' \
  '*again' click 'goto *again' | iconv -f UTF-8 -t CP932 > "$scratch/own_menu/0.txt"

fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
# The last texts of the native bar in the trace before it went with the window, with the
# listed fonts left out.
bar_texts() {
  grep -F '"ev":"menu_bar"' "$1" | grep -v -F '"items":""' | tail -1 |
    python3 -c 'import json, re, sys; print(re.sub(r"\{(?:[^{};]*;)+(デフォルト|Default)\}", r"{\1}", json.load(sys.stdin)["items"]))'
}
# Starts the game, waits for its bar, takes a picture of it, and quits through the box.
play() {  # NAME QUIT_TITLE GAME ARGS...
  local name=$1 quit_title=$2 game=$3
  shift 3
  trace=$scratch/$name.jsonl
  "$tavorin" --window --trace "$trace" "$@" "$game" &
  pid=$!
  wait_for_window_of "$pid"
  win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
  sleep 0.7
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window "$win" "$scratch/window.png"
  convert "$scratch/window.png" -crop "${WIDTH}x$((HEIGHT - 480))+0+0" +repage "$scratch/bar_$name.png"
  "$helpers/x11_close" "$pid" || fail "cannot ask the window to close"
  quit=$(find_window "^$quit_title\$")
  [ -n "$quit" ] || fail "$name: no quit question titled $quit_title"
  xdotool windowfocus --sync "$quit" key Return
  wait "$pid" || fail "$name: the run did not end cleanly"
}

# The game started with `game`, which takes the volume dialog and auto mode off the bar.
japanese='画面{フルスクリーン;ウィンドウ;等倍;2倍;3倍;ウィンドウに合わせる};フォント{デフォルト};表示形式{デフォルト;一ページごと;文章をクリップボードへ送る;送る文章にルビを添える};文字速度{低速;普通;高速};ボリューム{オン;オフ};選択肢まで進む;CD-DA{演奏ドライブ選択;CD-DA再生{オン;オフ}};バージョン情報;終了'
english='Screen{Full Screen;Window;Actual Size;Double Size;Triple Size;Fit to Window};Font{Default};Text Display{Default;Page by Page;Send Text to Clipboard;Include Ruby in Sent Text};Text Speed{Slow;Normal;Fast};Volume{On;Off};Skip to Choice;CD-DA{Choose Drive;CD-DA Playback{On;Off}};About;Quit'

play japanese 終了確認 "$scratch/game"
[ "$(bar_texts "$trace")" = "$japanese" ] || fail "the bar is not the Japanese one: $(bar_texts "$trace")"
trace_has "$trace" '"ev":"msgbox","title":"終了確認","text":"終了しますか？","answer":"yes"'

# The window's icon: the sizes of the installed set (GTK passes on those up to 128).
"$tavorin" --window "$scratch/game" &
pid=$!
wait_for_window_of "$pid"
win=$(xdotool search --onlyvisible --pid "$pid" | head -1)
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 128; do
  grep -q "($size x $size)" <<<"$icons" || fail "the window's icon has no $size x $size picture: $icons"
done
kill "$pid"
wait "$pid" 2>/dev/null || true

play english Quit "$scratch/game" --lang en
[ "$(bar_texts "$trace")" = "$english" ] || fail "--lang en: the bar is not the English one: $(bar_texts "$trace")"
trace_has "$trace" '"ev":"msgbox","title":"Quit","text":"Do you want to quit?","answer":"yes"'
differ=$(compare -metric AE "$scratch/bar_japanese.png" "$scratch/bar_english.png" null: 2>&1 || true)
[ "${differ%% *}" != 0 ] || fail "the English bar looks like the Japanese one"

TAVORIN_LANG=en play environment Quit "$scratch/game"
[ "$(bar_texts "$trace")" = "$english" ] || fail "TAVORIN_LANG=en: the bar is not the English one"

# The game's own items stay as written; only the engine's デフォルト is translated.
play own_menu Quit "$scratch/own_menu" --lang en
[ "$(bar_texts "$trace")" = "おしまい;文字{Default}" ] || fail "--lang en changed the game's menu: $(bar_texts "$trace")"
echo "ok: screenshots in $scratch"
