#!/usr/bin/env bash
# CPU use of the desktop backend while the engine waits for a click at '@' with an
# animated click cursor (four cells of 100 ms), over 10 s. Goal: under 2 % of one core.
#   bench/click_wait_cpu.sh path/to/tavorin [seconds]
set -euo pipefail
tavorin=$(realpath "$1") seconds=${2:-10}
source "$(dirname "$0")/lib/idle_cpu.bash"

# Four cells of 16 × 16: blue, green, red and white.
"$(dirname "$tavorin")/tavpicture" --image-size --resolution bands "$work/game/cursor.bmp" 16 16 0000ff 00ff00 ff0000 ffffff
python3 - "$work/game" <<'PY'
import sys
script = '*define\ngame\n*start\nsetcursor 0,":l/4,100,0;cursor.bmp",0,0\n\u3042\u3044\u3046@\nend\n'
open(sys.argv[1] + '/0.txt', 'wb').write(script.encode('cp932'))
PY
measure_idle_cpu "click wait"
