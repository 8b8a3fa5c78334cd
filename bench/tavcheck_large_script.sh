#!/usr/bin/env bash
# tavcheck on a 20 MB script with 10,000 labels: each scene a label, a few commands, a
# choice that jumps to the next scenes, and lines of text. Prints the best wall time of
# RUNS runs and the peak memory.
# Usage: bench/tavcheck_large_script.sh build/tavcheck [RUNS]
set -euo pipefail
tavcheck=$1 runs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 - "$scratch/0.txt" <<'PY'
import sys
labels, size = 10000, 20 * 1024 * 1024
text = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\\\n".encode("cp932")
# The text window is set, so that the text cursor is followed through every page.
parts = [b"*define\ngame\n*start\nsetwindow 40,330,26,5,20,20,2,6,30,1,1,#102040,24,320,615,460\n"
         b"goto *s0\n"]
per_scene = size // labels
for n in range(labels):
    nxt, other = (n + 1) % labels, (n + 7) % labels
    head = ('*s%d\nmov %%1,%d\nadd %%1,3\nif %%1 > 100 mov %%1,0\n'
            'select "next",*s%d,"skip",*s%d\n' % (n, n, nxt, other)).encode()
    body = text * max(1, (per_scene - len(head)) // len(text))
    parts.append(head + body)
open(sys.argv[1], "wb").write(b"".join(parts))
PY
echo "script: $(du -m "$scratch/0.txt" | cut -f1) MB, $(grep -c '^\*s[0-9]' "$scratch/0.txt") labels"
best=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$tavcheck" "$scratch" > "$scratch/report.txt" || { echo "tavcheck found faults:"; head "$scratch/report.txt"; exit 1; }
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ -z "$best" ] || [ "$ms" -lt "$best" ] && best=$ms
done
peak=$(/usr/bin/time -f %M "$tavcheck" "$scratch" 2>&1 >/dev/null | tail -1)
echo "tavcheck: best of $runs: $best ms, peak RSS $((peak / 1024)) MB"
