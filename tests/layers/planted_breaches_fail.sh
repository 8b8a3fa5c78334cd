#!/usr/bin/env bash
# scripts/check-layers fails on a tree with an include that goes up the layer order or
# into a sibling backend or into a module's code, naming each, and passes the same tree
# without them.
set -euo pipefail
check="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/src/engine" "$root/src/graphics" "$root/src/platform/gtk" "$root/src/platform/common"
printf '#include "engine/readers.h"\n#include "platform/display.h"\n#include "tavorin/plugin.h"\n' \
  > "$root/src/graphics/allowed.cpp"
printf '#include "platform/common/keys.h"\n' > "$root/src/platform/gtk/allowed.cpp"
mkdir -p "$root/src/platform/media"
printf '#include "platform/common/audio_stream.h"\n#include "platform/media/pcm_convert.h"\n' \
  > "$root/src/platform/media/allowed.cpp"
"$check" --root "$root"

printf '#include "shell/app.h"\n' > "$root/src/engine/up.cpp"
printf '#include "platform/headless/headless_backend.h"\n' > "$root/src/platform/gtk/sibling.cpp"
printf '#include "platform/gtk/gtk_backend.h"\n' > "$root/src/platform/common/backend.cpp"
printf '#include "platform/common/keys.h"\n' > "$root/src/graphics/inside.cpp"
printf '#include "platform/media/movie_decoder.h"\n' > "$root/src/platform/common/module.cpp"
if out=$("$check" --root "$root"); then
  echo "check-layers passed a tree with planted breaches"; exit 1
fi
for file in src/engine/up.cpp src/platform/gtk/sibling.cpp src/platform/common/backend.cpp \
            src/graphics/inside.cpp src/platform/common/module.cpp; do
  grep -q "^$file:1: " <<<"$out" || { echo "not reported: $file"; echo "$out"; exit 1; }
done
[ "$(wc -l <<<"$out")" -eq 5 ] || { echo "unexpected reports:"; echo "$out"; exit 1; }
