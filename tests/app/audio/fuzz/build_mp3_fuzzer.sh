#!/bin/sh
# Builds the MP3 readers' libFuzzer target with clang: the frame decoder, the sound
# effects' decoding and the fuzz entry instrumented, the rest (mpg123, the audio output)
# taken from the entry's ordinary link line in build.ninja.
# usage: build_mp3_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/app\/audio\/r6_mp3_fuzz_entry:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the MP3 fuzz entry in $build/build.ninja" >&2; exit 1; }
cd "$build"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" $(pkg-config --cflags sdl2) "$source/app/audio/mp3_frame_decoder.cpp" \
  "$source/app/audio/sound_effects.cpp" "$source/tests/app/audio/fuzz/mp3_fuzz.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
