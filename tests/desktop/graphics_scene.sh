#!/bin/sh
# A background and an alpha sprite appear in a real window: the gtk backend under Xvfb,
# checked at chosen pixels of a screenshot.
# Arguments: the tavorin binary, a scratch folder, the source folder.
set -eu
tavorin=$1 scratch=$2 source=$3

rm -rf "$scratch"
mkdir -p "$scratch/game" "$scratch/run" "$scratch/config" "$scratch/data" "$scratch/tmp"
chmod 700 "$scratch/run"
cd "$scratch/game"
"$(dirname "$tavorin")/tavpicture" alpha half.bmp 40 40 ff0000 128
cat > 0.txt <<'SCRIPT'
*define
game
*start
bg #336699,1
lsp 10,":a;half.bmp",100,100
print 1
click
end
SCRIPT

# The client area starts at the first background pixel (the sprite sits at 100, 100);
# the sprite is red at mask 128 over #336699: T[255][127] + T[128][d] per channel.
cat > "$scratch/check.py" <<'CHECK'
import re, sys
pixels = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): .*#([0-9A-Fa-f]{6})", line)
    if m:
        pixels[(int(m.group(1)), int(m.group(2)))] = m.group(3).lower()
background = sorted((y, x) for (x, y), c in pixels.items() if c == "336699")
if not background:
    sys.exit("no background pixel in the screenshot")
oy, ox = background[0]
checks = {(5, 5): "336699", (120, 120): "98334c", (139, 139): "98334c", (140, 140): "336699", (639, 479): "336699"}
bad = [(p, pixels.get((ox + p[0], oy + p[1])), want) for p, want in checks.items() if pixels.get((ox + p[0], oy + p[1])) != want]
if bad:
    sys.exit("client at %d,%d: wrong pixels (position, seen, expected): %s" % (ox, oy, bad))
CHECK

export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" TMPDIR="$scratch/tmp"
# Screenshots are taken until the picture is right or 20 seconds have passed.
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  "$1" --window "$2/game" &
  pid=$!
  status=1
  for attempt in $(seq 20); do
    sleep 1
    import -window root "$2/shot.png"
    if convert "$2/shot.png" -depth 8 txt:- | /usr/bin/python3 "$2/check.py" 2>"$2/check.txt"; then
      status=0
      break
    fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$status" = 0 ] || cat "$2/check.txt" >&2
  exit "$status"
' sh "$tavorin" "$scratch"
