# Sourced by the idle-CPU benchmarks after they set $tavorin and $seconds: runs the script
# again under Xvfb when there is no display, makes an empty game folder $work/game with
# private lock, settings and temporary folders, and measures a run of it.
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
for var in XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME TMPDIR; do
  mkdir -p -m 700 "$work/$var"
  export "$var=$work/$var"
done

# Runs the game in a window and prints "LABEL: P % of one core over S s", measured from
# 3 s after the start for $seconds.
measure_idle_cpu() {
  "$tavorin" --window "$work/game" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  local t0 s0 t1 s1
  t0=$(ticks) s0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks) s1=$(date +%s.%N)
  kill "$pid"
  python3 -c "import os; print('$1: %.2f %% of one core over %.1f s' % (100.0 * ($t1 - $t0) / os.sysconf('SC_CLK_TCK') / ($s1 - $s0), $s1 - $s0))"
}
