#!/bin/sh
# Links a libFuzzer program from the given instrumented objects (the readers under test
# and the fuzz entry) and the archives the build already made for the ordinary entry
# (its link line in build.ninja), less a test framework's main: libFuzzer brings its own.
# usage: build_linked_fuzzer.sh CLANGXX BUILD_DIR OUTPUT PROGRAM OBJECTS...
#   PROGRAM: the ordinary entry's path in the build, e.g. tests/data/r6_patch_fuzz_entry
set -e
clang=$1
build=$2
output=$3
program=$4
shift 4
libs=$(awk -v head="build $program:" 'index($0, head) == 1 { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e gtest_main -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of $program in $build/build.ninja" >&2; exit 1; }
# The linker the ordinary build uses when the machine has it.
linker=
if command -v ld.lld >/dev/null 2>&1; then linker=-fuse-ld=lld; fi
cd "$build"
# shellcheck disable=SC2086
"$clang" $linker -fsanitize=fuzzer,address,undefined "$@" -Wl,--start-group $libs -Wl,--end-group \
  -lpthread -o "$output"
