#!/usr/bin/env bash
# The steps of docs/quickstart.md, in order: the starter game, an added scene whose
# picture tavcheck finds missing, the pictures and sounds packed into arc.tav (missing
# until the define block says tav), the script encoded (the text files win while they
# are there), and the shipped folder of tavotxt.dat and arc.tav playing to its end.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$scratch"

"$build/tavscript" new mygame > /dev/null
python3 - mygame/0.txt <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8-sig").read()
stay = "部屋に残って、本を読むことにしました。\\\n"
assert stay in text
text = text.replace(stay, stay + 'bg "bg\\night.bmp",2\n夜になりました。\\\n')
open(path, "w", encoding="utf-8-sig").write(text)
PY
report=$("$build/tavcheck" mygame) && fail "tavcheck found no error in the added scene"
grep -q "^0.txt:[0-9]*: error: 'bg\\\\night.bmp' is neither in the game folder nor in its archives$" <<<"$report" ||
  fail "tavcheck reports: $report"
cp mygame/bg/room.bmp mygame/bg/night.bmp
[ -z "$("$build/tavcheck" mygame)" ] || fail "tavcheck still reports with the picture there"

(cd mygame && "$build/tavarc" create --no-progress arc.tav title.bmp bg bgm se > /dev/null &&
  rm -r title.bmp bg bgm se)
report=$("$build/tavcheck" mygame) && fail "the archive without tav passes"
grep -q "^arc.tav: warning: the define block has no 'tav'" <<<"$report" || fail "no archive warning: $report"
sed -i 's/^\*define$/*define\ntav/' mygame/0.txt
[ -z "$("$build/tavcheck" mygame)" ] || fail "tavcheck reports with tav: $("$build/tavcheck" mygame)"

"$build/tavscript" encode mygame > /dev/null
[ "$("$build/tavcheck" mygame)" = "0.txt: warning: the text files are read and tavotxt.dat is not" ] ||
  fail "no warning for 0.txt beside tavotxt.dat"
mkdir shipped && cp mygame/tavotxt.dat mygame/arc.tav shipped/
[ -z "$("$build/tavcheck" shipped)" ] || fail "tavcheck reports on the shipped game: $("$build/tavcheck" shipped)"
printf '%s\n' "wait 3000" click "wait 3000" click "wait 3000" "click 90 418" "wait 3000" click \
  "wait 3000" click "wait 3000" click "wait 3000" click > stay.events
timeout 60 "$build/tavorin" --headless --events stay.events --trace trace.jsonl shipped ||
  fail "the shipped game exited $?"
grep -q '"text":"夜になりました。' trace.jsonl || fail "the added scene was not played"
grep -q '"ev":"exit","code":0' trace.jsonl || fail "the shipped game did not reach its end"
echo "the quick start works step by step"
