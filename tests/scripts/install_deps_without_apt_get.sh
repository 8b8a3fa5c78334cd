#!/usr/bin/env bash
# scripts/install-deps on a system without apt-get: it names the packages it would
# install and how to go on instead of dying on a missing command, --runtime names only
# what playing needs, and TAVORIN_SKIP_DEPS=1 installs nothing. Nothing is installed:
# PATH holds a few everyday commands and a stand-in dpkg-query, and no apt-get or sudo.
set -euo pipefail
install_deps=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for command in bash grep id date stat ls; do ln -s "$(command -v "$command")" "$bin/$command"; done

fail() { echo "FAIL: $*" >&2; exit 1; }

# run EXPECTED_STATUS [ARGS...]: runs install-deps with PATH=$bin; output in $out.
run() {
  local expected=$1 status=0
  shift
  out=$(PATH="$bin" "$install_deps" "$@" 2>&1) || status=$?
  [ "$status" -eq "$expected" ] || fail "install-deps $* exited $status, expected $expected: $out"
  if grep -q "command not found" <<<"$out"; then fail "install-deps $*: $out"; fi
}
has() { grep -q -w -F -- "$1" <<<"$out" || fail "no '$1' in: $out"; }
lacks() { if grep -q -E -- "$1" <<<"$out"; then fail "'$1' in: $out"; fi; }

# No package manager at all: every package is named.
run 1
has "TAVORIN_SKIP_DEPS=1"
has libgtk-3-dev
has cmake
has xvfb

run 1 --runtime
has "TAVORIN_SKIP_DEPS=1"
for p in libgtk-3-0 libsdl2-2.0-0 libvorbisfile3 libfluidsynth3 timgm6mb-soundfont \
         libavcodec59 libjpeg62-turbo fonts-ipafont-gothic; do has "$p"; done
lacks "-dev\b|cmake|g\+\+|clang|xvfb|gtest|python3"

TAVORIN_SKIP_DEPS=1 run 0
has "installing nothing"

# dpkg-query without apt-get: only what is missing is named, and nothing missing is fine.
cat > "$bin/dpkg-query" <<'STANDIN'
#!/bin/bash
for missing in $MISSING; do [ "$missing" = "${@: -1}" ] && exit 1; done
printf 'install ok installed'
STANDIN
chmod +x "$bin/dpkg-query"
MISSING="libsdl2-dev xvfb" run 1
has libsdl2-dev
has xvfb
lacks "libgtk-3-dev"
MISSING="" run 0
echo "ok"
