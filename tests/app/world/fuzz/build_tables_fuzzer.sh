#!/bin/sh
# Builds the small data files' libFuzzer target with clang: the readers and the fuzz
# entry instrumented, the rest taken from the archives the build already made for the
# entry's ordinary build (its link line in build.ninja).
# usage: build_tables_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/app\/world\/r6_tables_fuzz_entry:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the tables fuzz entry in $build/build.ninja" >&2; exit 1; }
cd "$build"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$source/app/world/body_radius.cpp" "$source/app/world/combo_steps.cpp" \
  "$source/app/screens/countries.cpp" "$source/app/screens/empire_text.cpp" \
  "$source/app/screens/studio_scene.cpp" "$source/app/world/environment_text.cpp" \
  "$source/tests/app/world/fuzz/tables_fuzz.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
