#!/bin/sh
# Builds the login road's libFuzzer target with clang: the protocol library's readers
# and the fuzz entry instrumented, the scripted server's helpers and the rest taken
# from the archives the build already made for the entry's ordinary build (its link
# line in build.ninja).
# usage: build_login_fuzzer.sh CLANGXX SOURCE_DIR BUILD_DIR OUTPUT
set -e
clang=$1
source=$2
build=$3
output=$4
libs=$(awk '/^build tests\/net\/r6_login_fuzz_entry:/ { found = 1 }
            found && /LINK_LIBRARIES/ { sub(/ *LINK_LIBRARIES = /, ""); print; exit }' \
         "$build/build.ninja" | tr ' ' '\n' | grep -v -e '^$' | tr '\n' ' ')
[ -n "$libs" ] || { echo "no link line of the login fuzz entry in $build/build.ninja" >&2; exit 1; }
cd "$build"
net="$source/net"
# shellcheck disable=SC2086
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source" "$net/session.cpp" "$net/session_login.cpp" "$net/session_enter.cpp" \
  "$net/connection.cpp" "$net/proof.cpp" "$net/stream_keys.cpp" "$net/channel_status.cpp" \
  "$net/mark_server.cpp" "$net/profile.cpp" "$net/framing.cpp" "$net/xtea.cpp" \
  "$net/lzo1x_decompress.cpp" "$net/packet_writer.cpp" "$net/client/client_read.cpp" \
  "$source/tests/net/fuzz/login_fuzz.cpp" "$source/tests/net/fuzz/login_libfuzzer_main.cpp" \
  -Wl,--start-group $libs -Wl,--end-group -lpthread -o "$output"
