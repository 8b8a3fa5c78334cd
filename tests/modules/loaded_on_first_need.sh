#!/usr/bin/env bash
# The desktop's and the media's libraries are loaded only by a run that needs them: the
# programs do not link them, a headless run of a game that plays nothing and the tools
# load none of them; a headless run that plays a wave opens the media module, one that
# plays a MIDI file the MIDI module, both still without the desktop module. A copy of the program that finds no modules says so: the
# desktop does not start (status 4), and a sound fails as a damaged file does.
set -euo pipefail
build=$1 configured=$2  # where an installed program looks for its modules last
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
desktop='lib(gtk|gdk)-3|libSDL2'
media='libav(codec|format|util)|libsw(resample|scale)|libfluidsynth|libvorbisfile'

for program in tavorin tavcheck tavarc tavscript tavpicture tavsave; do
  needed=$(readelf -d "$build/$program" | grep NEEDED || true)
  ! grep -qE "$desktop|$media" <<<"$needed" || fail "$program links $(grep -oE "$desktop|$media" <<<"$needed" | head -1)"
done

mkdir -p "$scratch/game" "$scratch/sound" "$scratch/runtime" "$scratch/ld"
printf '*define\ngame\n*start\nclick\nend\n' > "$scratch/game/0.txt"
"$build/tavtone" wave "$scratch/sound/a.wav" 440 200 > /dev/null
printf '*define\ngame\n*start\ndwave 1,"a.wav"\nwait 300\nend\n' > "$scratch/sound/0.txt"
mkdir -p "$scratch/midi"
"$build/tavtone" midi "$scratch/midi/a.mid" 69 200 > /dev/null
printf '*define\ngame\n*start\nplayonce "a.mid"\nwait 300\nend\n' > "$scratch/midi/0.txt"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
  XDG_DATA_HOME="$scratch/data" TMPDIR="$scratch"

# The files the dynamic loader opened for one run of a command.
loaded() {
  rm -f "$scratch"/ld/*
  LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld/out" "$@" > /dev/null 2>&1 || true
  grep -h 'file=' "$scratch"/ld/* | sed -E 's/.*file=([^ ]+).*/\1/' | sort -u
}

files=$(loaded "$build/tavorin" --headless "$scratch/game")
grep -q 'libc\.so' <<<"$files" || fail "LD_DEBUG saw nothing of the headless run"
! grep -qE "$desktop|$media|tavorin-" <<<"$files" ||
  fail "the headless run of a minimal game loaded $(grep -E "$desktop|$media|tavorin-" <<<"$files" | head -1)"
for tool in "tavcheck $scratch/game" "tavarc list $scratch/none.arc"; do
  files=$(loaded "$build/${tool%% *}" ${tool#* })
  ! grep -qE "$desktop|$media|tavorin-" <<<"$files" ||
    fail "$tool loaded $(grep -E "$desktop|$media|tavorin-" <<<"$files" | head -1)"
done

files=$(loaded "$build/tavorin" --headless "$scratch/sound")
grep -q 'tavorin-media\.so' <<<"$files" || fail "a headless run that plays a wave did not open the media module"
! grep -qE "$desktop|tavorin-(desktop|midi)|fluidsynth" <<<"$files" ||
  fail "a headless run that plays a wave loaded $(grep -E "$desktop|tavorin-(desktop|midi)|fluidsynth" <<<"$files" | head -1)"
files=$(loaded "$build/tavorin" --headless "$scratch/midi")
grep -q 'tavorin-midi\.so' <<<"$files" || fail "a headless run that plays MIDI did not open the MIDI module"
! grep -qE 'lib(gtk|gdk)-3|tavorin-desktop' <<<"$files" ||
  fail "a headless run that plays MIDI loaded $(grep -E 'lib(gtk|gdk)-3|tavorin-desktop' <<<"$files" | head -1)"

# A copy outside the build, without modules beside it (none is installed where it was
# configured to look, or the copy would find that one).
mkdir -p "$scratch/moved/bin"
cp "$build/tavorin" "$scratch/moved/bin/"
if ls "$configured"/tavorin-*.so > /dev/null 2>&1; then
  echo "note: modules are installed in $configured; the copy without modules is not tried"
  echo "ok"; exit 0
fi
status=0
env -u WAYLAND_DISPLAY DISPLAY=:0 "$scratch/moved/bin/tavorin" "$scratch/game" 2> "$scratch/err" || status=$?
[ "$status" -eq 4 ] || fail "the desktop without its module exited $status, expected 4"
grep -qE "^tavorin: cannot start the desktop backend: $scratch/moved/bin/\.\./.*/tavorin-desktop\.so: " "$scratch/err" ||
  fail "no word of the desktop module on stderr: $(cat "$scratch/err")"
status=0
"$scratch/moved/bin/tavorin" --headless --trace "$scratch/trace.jsonl" "$scratch/sound" \
  2> "$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "the headless run without the media module exited $status"
grep -q "^tavorin: cannot load the media module: .*/tavorin-media\.so: " "$scratch/err" ||
  fail "no word of the media module on stderr: $(cat "$scratch/err")"
[ "$(grep -c "cannot load" "$scratch/err")" -eq 1 ] || fail "the media module was reported more than once"
! grep -q '"op":"play"' "$scratch/trace.jsonl" || fail "a wave played without the media module"
grep -q '"ev":"exit","code":0' "$scratch/trace.jsonl" || fail "the run without the media module did not end normally"
echo "ok"
