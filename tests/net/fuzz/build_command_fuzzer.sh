#!/bin/sh
# Builds the command router's libFuzzer target with clang: the router's files
# and the fuzz entry instrumented, the rest of the application taken from the
# archives the build already made for the router's replay test (its link line
# in build.ninja, less the test framework).
# usage: build_command_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/net\/r6_command_fuzz_replay_test:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e gtest -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the replay test in $build/build.ninja" >&2; exit 1; }
cd "$build"
app="$source/app/application"
features="$source/features"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$app/command_router.cpp" "$app/command_system.cpp" \
  "$source/app/hud/command_args.cpp" "$features/items/items_commands.cpp" \
  "$features/shops/shops_commands.cpp" "$features/social/social_commands.cpp" \
  "$features/pets_games/pets_games_commands.cpp" \
  "$features/progression/progression_commands.cpp" "$source/ui/hud/minimap.cpp" \
  "$source/app/world/emotion.cpp" "$source/app/world/stone_detect.cpp" \
  "$source/tests/net/fuzz/command_fuzz.cpp" "$source/tests/net/fuzz/command_libfuzzer_main.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
