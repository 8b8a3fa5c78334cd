#!/usr/bin/env bash
# CPU use of the desktop backend while a menu of 40 image buttons waits for the player,
# over 10 s. Goal: under 2 % of one core.
#   bench/button_wait_cpu.sh path/to/tavorin [seconds]
set -euo pipefail
tavorin=$(realpath "$1") seconds=${2:-10}
source "$(dirname "$0")/lib/idle_cpu.bash"

"$(dirname "$tavorin")/tavpicture" bands "$work/game/sheet.bmp" 320 480 336699 ffd040
{
  printf '%s\n' '*define' game '*start' 'bg #203050,1' 'btndef "sheet.bmp"'
  for n in $(seq 0 39); do
    x=$((20 + 120 * (n % 5))) y=$((20 + 55 * (n / 5)))
    echo "btn $((n + 1)),$x,$y,100,40,$((x + 320)),$y"
  done
  printf '%s\n' 'btnwait %0' end
} > "$work/game/0.txt"
measure_idle_cpu "button wait"
