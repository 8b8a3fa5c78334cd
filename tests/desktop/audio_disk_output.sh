#!/usr/bin/env bash
# The desktop backend's sound through SDL: a 1 kHz tone at half amplitude played through
# the mixer and the SDL device, with SDL's disk driver writing what the device was given
# to a file, in which the tone must be found at its frequency, level and length.
# Arguments: the tavorin binary, a scratch folder.
set -euo pipefail
tavorin=$1 scratch=$2
source "$(dirname "$0")/lib/private_run.bash"
source "$(dirname "$0")/lib/windows.bash"
unit=$(dirname "$tavorin")/tests/unit_platform

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/device.raw" TAVORIN_DESKTOP_AUDIO_TEST=500 \
    ${DRIVER_WRAPPER:-} "$unit" --gtest_filter='DesktopAudio.*' > "$scratch/driver.log" 2>&1 ||
    { cat "$scratch/driver.log"; fail "the tone was not played"; }
grep -q '\[  PASSED  \] 1 test' "$scratch/driver.log" ||
    { cat "$scratch/driver.log"; fail "the desktop audio test did not run"; }

python3 - "$scratch/device.raw" <<'PY'
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
if sys.byteorder == "big":
    samples.byteswap()
left = samples[0::2]
right = samples[1::2]
def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)
loud = [i for i, s in enumerate(left) if abs(s) > 400]
if not loud:
    fail("no sound in the file the disk driver wrote (%d frames)" % len(left))
start, end = loud[0], loud[-1]
if left[start:end] != right[start:end]:
    fail("the two sides differ")
length_ms = (end - start) * 1000 / 44100
if abs(length_ms - 500) > 3:
    fail("the tone lasts %.1f ms, not 500" % length_ms)
tone = left[start:end]
def power_at(hz):
    w = 2 * math.pi * hz / 44100
    re = sum(s * math.cos(w * i) for i, s in enumerate(tone))
    im = sum(s * math.sin(w * i) for i, s in enumerate(tone))
    return 2 * math.hypot(re, im) / len(tone)
amplitude = power_at(1000)
if abs(amplitude - 16000 * 10 ** -0.3) > 100:
    fail("the 1 kHz amplitude is %.0f, not %.0f" % (amplitude, 16000 * 10 ** -0.3))
if power_at(1500) > 100 or power_at(700) > 100:
    fail("the tone is not a clean 1 kHz")
print("found the 1 kHz tone: %.1f ms at amplitude %.0f" % (length_ms, amplitude))
PY
