# Sourced by the desktop tests after they set $scratch: runs the test again under Xvfb
# when there is no display, then gives the run an empty game folder and its own lock,
# settings and temporary folders, so tests never see each other's files. A test that
# needs a larger screen sets XVFB_SCREEN (WxHxDEPTH) before it sources this.
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1024x768x24}" "$0" "$@"; fi

rm -rf "$scratch"
mkdir -p "$scratch/game"
for var in XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME TMPDIR; do
  mkdir -p -m 700 "$scratch/$var"
  export "$var=$scratch/$var"
done
