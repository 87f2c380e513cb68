#!/bin/sh
# Builds the libFuzzer target of the program's own files with clang: the
# readers and the fuzz entry instrumented, the rest taken from the archives the build
# already made for the entry's ordinary build (its link line in build.ninja).
# usage: build_local_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/app\/files\/r6_local_fuzz_entry:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the local fuzz entry in $build/build.ninja" >&2; exit 1; }
cd "$build"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$source"/app/files/*.cpp "$source/net/client/net_config.cpp" \
  "$source/net/client/server_list.cpp" "$source/app/hud/skill_layout_file.cpp" \
  "$source/tests/app/files/fuzz/local_fuzz.cpp" "$source/tests/app/files/fuzz/local_libfuzzer_main.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
