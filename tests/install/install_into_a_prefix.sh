#!/usr/bin/env bash
# `cmake --install` into a scratch prefix installs a program that works from there: the
# programs in bin/, each with its manual page (which man renders without a warning and
# which names every option of the program's --help), the desktop entry, the icon set and
# the metainfo (which the desktop's validators accept, when they are installed), the
# catalogues, the licence; and the installed tavorin plays the demo headless, in English
# too, with nothing of the build folder.
set -euo pipefail
cmake=$1 build=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > "$scratch/install.log" || fail "the install failed"
app=org.tavorin.Tavorin
version=$("$prefix/bin/tavorin" --version | awk '{print $2}')
[ -n "$version" ] || fail "the installed tavorin has no version"

pages=(man6/tavorin.6)
for tool in tavscript tavarc tavpicture tavsave tavcheck; do pages+=("man1/$tool.1"); done
for page in "${pages[@]}"; do
  program=$(basename "$page" | cut -d. -f1)
  file=$prefix/share/man/$page
  [ -x "$prefix/bin/$program" ] || fail "no $program in bin/"
  [ "$("$prefix/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
  [ -f "$file" ] || fail "no manual page $page"
  grep -q "^\.TH ${program^^} ${page##*.} .*\"Tavorin $version\"" "$file" ||
    fail "$page does not say it is for Tavorin $version"
  # Every option of --help is in the page (roff writes - as \-).
  for option in $("$prefix/bin/$program" --help | grep -o -E -- '(^|[ [|])--?[a-zA-Z][-a-zA-Z0-9=]*' |
                  sed 's/^[ [|]//' | sort -u); do
    grep -q -F -- "$(sed 's/-/\\-/g' <<<"$option")" "$file" || fail "$page does not describe $option"
  done
  if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" > "$scratch/page.txt" 2> "$scratch/warnings.txt" ||
      fail "man cannot render $page"
    [ ! -s "$scratch/warnings.txt" ] || fail "man warns about $page: $(cat "$scratch/warnings.txt")"
    grep -q "^NAME" "$scratch/page.txt" && grep -q "^ *$program - " "$scratch/page.txt" ||
      fail "$page has no NAME section for $program"
  else
    echo "note: no man here, the pages were not rendered"
  fi
done
for program in "$prefix"/bin/*; do
  name=$(basename "$program")
  ls "$prefix"/share/man/man*/"$name".* >/dev/null 2>&1 || fail "$name has no manual page"
done

desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
[ -f "$desktop" ] && [ -f "$metainfo" ] || fail "no desktop entry or metainfo"
grep -q -x "Icon=$app" "$desktop" || fail "the desktop entry names another icon"
grep -q -x "Exec=tavorin %f" "$desktop" || fail "the desktop entry does not start tavorin"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app.png
  [ "$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print(d[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", d[16:24]))' "$icon")" = "($size, $size)" ] ||
    fail "no ${size}x$size PNG icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
  echo "note: no desktop-file-validate here"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" > "$scratch/appstream.txt" 2>&1 ||
    fail "appstreamcli refuses the metainfo: $(cat "$scratch/appstream.txt")"
else
  echo "note: no appstreamcli here"
fi
for module in desktop media midi; do
  ls "$prefix"/lib*/tavorin/tavorin-$module.so > /dev/null 2>&1 ||
    fail "no tavorin-$module.so in the prefix's lib/tavorin"
done
for doc in LICENSE shipping.md; do
  [ -f "$prefix/share/doc/tavorin/$doc" ] || fail "no $doc in share/doc/tavorin"
done

# The installed program, moved away from the build's share/ by the prefix, plays the demo.
cp -r "$source/examples/demo" "$scratch/demo"
# Its snow is the sample layer plug-in, which a game keeps in its own folder.
cp "$build/plugins/snow/snow.so" "$scratch/demo/"
mkdir -p -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
  XDG_DATA_HOME="$scratch/data" TMPDIR="$scratch"
for lang in ja en; do
  status=0
  "$prefix/bin/tavorin" --headless --auto --lang "$lang" --trace "$scratch/trace.jsonl" \
    "$scratch/demo" > /dev/null 2> "$scratch/err" || status=$?
  [ "$status" = 0 ] || fail "the installed tavorin --lang $lang ended the demo with $status: $(cat "$scratch/err")"
  # Its music and sounds come from the installed modules.
  ! grep -q "cannot load" "$scratch/err" || fail "the installed tavorin: $(cat "$scratch/err")"
  tail -1 "$scratch/trace.jsonl" | grep -q '"ev":"exit","code":0' || fail "the demo did not end normally"
  [ "$(grep -c '"ev":"text"' "$scratch/trace.jsonl")" -gt 0 ] || fail "the demo showed no text"
done
# A game that waits until its window is closed asks the quit question from the catalogue.
mkdir -p "$scratch/waits"
printf '*define\ngame\n*start\n*loop\nclick\ngoto *loop\n' > "$scratch/waits/0.txt"
"$prefix/bin/tavorin" --headless --lang en --trace "$scratch/trace.jsonl" "$scratch/waits" ||
  fail "the installed tavorin could not play a waiting game"
grep -q '"title":"Quit","text":"Do you want to quit?"' "$scratch/trace.jsonl" ||
  fail "the installed catalogue was not used: $(grep msgbox "$scratch/trace.jsonl")"
echo "ok"
