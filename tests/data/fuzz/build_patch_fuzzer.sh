#!/bin/sh
# Builds the libFuzzer target of the patcher's and the packs' readers with clang: the
# readers and the fuzz entry instrumented, the rest taken from the archives the build
# already made for the entry's ordinary build (its link line in build.ninja).
# usage: build_patch_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/data\/r6_patch_fuzz_entry:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the patch fuzz entry in $build/build.ninja" >&2; exit 1; }
cd "$build"
data="$source/data"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$data/deflate.cpp" "$data/pack_format.cpp" "$data/pack_scramble.cpp" \
  "$data/pack_set.cpp" "$data/update_pack.cpp" "$data/patcher/manifest.cpp" \
  "$data/patcher/news_feed.cpp" \
  "$source/tests/data/fuzz/patch_fuzz.cpp" "$source/tests/data/fuzz/patch_libfuzzer_main.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
