#!/bin/sh
# Builds a libFuzzer target with clang: the given sources (the readers under test and
# the fuzz entry) instrumented, the rest taken from the archives the build already made
# for an ordinary program (its link line in build.ninja).
# usage: build_linked_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT PROGRAM DROP CLANG_ARGS...
#   PROGRAM: the ordinary program's path in the build, e.g. tests/data/r6_patch_fuzz_entry
#   DROP: a word whose libraries are left out of that link line (e.g. gtest), or -
set -e
clang=$1
source=$2
build=$3
output=$4
program=$5
drop=$6
shift 6
[ "$drop" != - ] || drop='^$'
libs=$(awk -v head="build $program:" 'index($0, head) == 1 { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e "$drop" -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of $program in $build/build.ninja" >&2; exit 1; }
cd "$build"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$@" -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
