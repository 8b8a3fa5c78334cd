#!/usr/bin/env bash
# CPU use of the desktop backend while the engine waits for a click at '@' with an
# animated click cursor (four cells of 100 ms), over 10 s. Goal: under 2 % of one core.
#   bench/click_wait_cpu.sh path/to/tavorin [seconds]
set -euo pipefail
tavorin=$(realpath "$1") seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
for var in XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME TMPDIR; do
  mkdir -p -m 700 "$work/$var"
  export "$var=$work/$var"
done
# Four cells of 16 × 16: blue, green, red and white.
"$(dirname "$tavorin")/tavpicture" --image-size --resolution bands "$work/game/cursor.bmp" 16 16 0000ff 00ff00 ff0000 ffffff
python3 - "$work/game" <<'PY'
import sys
script = '*define\ngame\n*start\nsetcursor 0,":l/4,100,0;cursor.bmp",0,0\n\u3042\u3044\u3046@\nend\n'
open(sys.argv[1] + '/0.txt', 'wb').write(script.encode('cp932'))
PY

"$tavorin" --window "$work/game" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks) s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) s1=$(date +%s.%N)
kill "$pid"
python3 -c "import os; print('click wait: %.2f %% of one core over %.1f s' % (100.0 * ($t1 - $t0) / os.sysconf('SC_CLK_TCK') / ($s1 - $s0), $s1 - $s0))"
