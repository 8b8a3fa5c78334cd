#!/usr/bin/env bash
# The program's dynamic symbol table holds the plug-in interface and, for the desktop
# module that calls back into it, the platform's own functions, and nothing else of the
# engine's: every other defined symbol is one the export list names, or the linker's, the
# C library's or the C++ library's own (a template instantiation of namespace std is
# exported whenever a C++ library that the sound decoders load refers to it).
set -euo pipefail
program="$1" list="$2"
wanted=$(grep -oE '^\s*[A-Za-z_][A-Za-z0-9_]*;' "$list" | tr -d ' \t;' | sort)
exported=$(nm -D --defined-only "$program" | awk '{print $3}' \
  | grep -vE '@|^(__bss_start|_edata|_end|_init|_fini|_IO_stdin_used)$' \
  | grep -vE '^_Z(T[ISV])?Z?N?St' | sort)
platform=$(c++filt <<<"$exported" | grep -c '^tavorin::platform::' || true)
others=$(paste -d' ' <(c++filt <<<"$exported") <(echo "$exported") \
  | grep -v '^tavorin::platform::' | awk '{print $NF}' | sort)
if [ "$others" != "$wanted" ]; then
  echo "exported:"; echo "$others"
  echo "wanted (from $list):"; echo "$wanted"
  exit 1
fi
# The desktop module needs them: a program without them could not open it.
[ "$platform" -gt 0 ] || { echo "the platform's functions are not exported"; exit 1; }
