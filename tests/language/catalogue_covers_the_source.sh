#!/usr/bin/env bash
# Every text the source gives to own_text, own_text_utf8 or translatable has an entry in
# each catalogue under po/, so no menu item or box is left Japanese in another language.
# Skipped (77) without xgettext.
set -euo pipefail
source=$1
command -v xgettext >/dev/null && command -v msgcmp >/dev/null || { echo "no xgettext: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$source"
mapfile -t files < <(grep -rl -E 'own_text|translatable' src --include='*.cpp' --include='*.h')
xgettext --from-code=UTF-8 -k -kown_text -kown_text_utf8 -ktranslatable --language=C++ \
  --no-location -o "$scratch/tavorin.pot" "${files[@]}" 2>/dev/null
for po in po/*.po; do
  msgcmp "$po" "$scratch/tavorin.pot" || { echo "FAIL: $po lacks texts of the source" >&2; exit 1; }
  untranslated=$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid ' || true)
  [ "$untranslated" = 0 ] || { echo "FAIL: $po has untranslated texts" >&2; exit 1; }
done
echo ok
