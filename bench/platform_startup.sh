#!/bin/sh
# Start-up to the first presented frame, and the peak memory, of a 640 × 480 game:
# headless (the whole run of a game that ends at its first wait) and on the desktop,
# under Xvfb, both until the window is mapped and until the game's first wait, which
# comes after its first frame is on the screen (and after the pause the start makes).
# Usage: platform_startup.sh TAVORIN [RUNS] [GAME_DIR]   (default: a game that waits at once)
set -eu
TAVORIN=$(realpath "$1")
RUNS=${2:-10}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/game" "$WORK/env"
if [ -n "${3:-}" ]; then
    cp -r "$3/." "$WORK/game/"
else
    printf '*define\ngame\n*start\nclick\nend\n' > "$WORK/game/0.txt"
fi
export TMPDIR="$WORK/env" XDG_RUNTIME_DIR="$WORK/env" XDG_CONFIG_HOME="$WORK/env" XDG_DATA_HOME="$WORK/env"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

best=999999 peak=0
for _ in $(seq "$RUNS"); do
    start=$(now_ms)
    /usr/bin/time -f "%M" -o "$WORK/rss" "$TAVORIN" --headless "$WORK/game" > /dev/null 2>&1 || true
    took=$(( $(now_ms) - start ))
    [ "$took" -lt "$best" ] && best=$took
    rss=$(tail -n 1 "$WORK/rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
done
echo "headless: whole run ${best} ms (best of $RUNS), peak RSS $((peak / 1024)) MB"

cat > "$WORK/desktop.sh" <<'INNER'
set -eu
rm -f "$WORK/trace"
start=$(( $(date +%s%N) / 1000000 ))
/usr/bin/time -f "%M" -o "$WORK/rss" "$TAVORIN" --trace "$WORK/trace" "$WORK/game" > /dev/null 2>&1 &
mapped=0
for _ in $(seq 4000); do
    if [ "$mapped" = 0 ] && xwininfo -root -tree 2>/dev/null | grep -q '"Tavorin")  640x'; then
        id=$(xwininfo -root -tree | awk '/"Tavorin"\)  640x/ { print $1; exit }')
        if xwininfo -id "$id" | grep -q IsViewable; then mapped=$(( $(date +%s%N) / 1000000 - start )); fi
    fi
    if grep -q '"ev":"wait"' "$WORK/trace" 2>/dev/null; then break; fi
    sleep 0.002
done
echo "$mapped $(( $(date +%s%N) / 1000000 - start ))"
sleep 0.5
# The game may wait for the player again and again: end it (time still reports its peak).
pkill -P $! 2>/dev/null || true
wait || true
INNER
best=999999 best_wait=999999 peak=0
for _ in $(seq "$RUNS"); do
    set -- $(WORK=$WORK TAVORIN=$TAVORIN xvfb-run -a -s "-screen 0 1024x768x24" sh "$WORK/desktop.sh")
    [ "$1" -lt "$best" ] && best=$1
    [ "$2" -lt "$best_wait" ] && best_wait=$2
    rss=$(tail -n 1 "$WORK/rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
done
echo "desktop: window mapped after ${best} ms, first wait (first frame shown) after ${best_wait} ms (best of $RUNS), peak RSS $((peak / 1024)) MB"
