#!/bin/sh
# Fails unless the shared library defines exactly the dynamic symbols named
# after it (the linker's own markers aside).
lib=$1
shift
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' |
  grep -v -x -E '__bss_start|_edata|_end|_init|_fini' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
echo "exports: $actual"
[ "$actual" = "$expected" ]
