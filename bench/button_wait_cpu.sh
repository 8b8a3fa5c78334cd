#!/usr/bin/env bash
# CPU use of the desktop backend while a menu of 40 image buttons waits for the player,
# over 10 s. Goal: under 2 % of one core.
#   bench/button_wait_cpu.sh path/to/tavorin [seconds]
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
"$(dirname "$tavorin")/tavpicture" bands "$work/game/sheet.bmp" 320 480 336699 ffd040
{
  printf '%s\n' '*define' game '*start' 'bg #203050,1' 'btndef "sheet.bmp"'
  for n in $(seq 0 39); do
    x=$((20 + 120 * (n % 5))) y=$((20 + 55 * (n / 5)))
    echo "btn $((n + 1)),$x,$y,100,40,$((x + 320)),$y"
  done
  printf '%s\n' 'btnwait %0' end
} > "$work/game/0.txt"

"$tavorin" --window "$work/game" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks) s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) s1=$(date +%s.%N)
kill "$pid"
python3 -c "import os; print('button wait: %.2f %% of one core over %.1f s' % (100.0 * ($t1 - $t0) / os.sysconf('SC_CLK_TCK') / ($s1 - $s0), $s1 - $s0))"
