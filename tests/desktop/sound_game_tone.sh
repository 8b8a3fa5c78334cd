#!/usr/bin/env bash
# A game's sound effect through the desktop backend: the gtk window under Xvfb plays a
# 1 kHz tone on a channel at the effects volume 60 (-10 dB), and SDL's disk driver
# writes what the device was given to a file, in which the tone must be found at its
# frequency, level and length. Arguments: the tavorin binary, a scratch folder.
set -euo pipefail
tavorin=$1 scratch=$2
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"

"$(dirname "$tavorin")/tavtone" wave "$scratch/game/se/tone.wav" 1000 500 --amplitude 16000
printf '%s\n' '*define' 'game' '*start' 'sevol 60' 'wait 300' 'dwave 1,"se/tone.wav"' \
  'wait 1500' 'end' > "$scratch/game/0.txt"

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/device.raw" \
  timeout 60 "$tavorin" --trace "$scratch/trace.jsonl" "$scratch/game" > "$scratch/run.log" 2>&1 ||
  { cat "$scratch/run.log"; fail "the game did not end cleanly"; }
trace_has "$scratch/trace.jsonl" '"ev":"audio","op":"play","player":"channel","channel":1,"file":"se/tone.wav"'
[ -s "$scratch/device.raw" ] || fail "the disk driver wrote nothing"

python3 - "$scratch/device.raw" <<'PY'
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
if sys.byteorder == "big":
    samples.byteswap()
left = samples[0::2]
def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)
loud = [i for i, s in enumerate(left) if abs(s) > 400]
if not loud:
    fail("no sound in the file the disk driver wrote (%d frames)" % len(left))
start, end = loud[0], loud[-1]
length_ms = (end - start) * 1000 / 44100
if abs(length_ms - 500) > 3:
    fail("the tone lasts %.1f ms, not 500" % length_ms)
tone = left[start:end]
def amplitude_at(hz):
    w = 2 * math.pi * hz / 44100
    re = sum(s * math.cos(w * i) for i, s in enumerate(tone))
    im = sum(s * math.sin(w * i) for i, s in enumerate(tone))
    return 2 * math.hypot(re, im) / len(tone)
wanted = 16000 * 10 ** -0.5
amplitude = amplitude_at(1000)
if abs(amplitude - wanted) > 60:
    fail("the 1 kHz amplitude is %.0f, not %.0f" % (amplitude, wanted))
if amplitude_at(1500) > 60 or amplitude_at(700) > 60:
    fail("the tone is not a clean 1 kHz")
print("found the 1 kHz tone: %.1f ms at amplitude %.0f" % (length_ms, amplitude))
PY
