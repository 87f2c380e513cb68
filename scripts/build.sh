#!/usr/bin/env bash
# Configures and builds into build/ (or $R6M_BUILD_DIR): every target, or only
# the targets named as arguments. Used by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_BUILD_DIR:-$root/build}"
type="${R6M_BUILD_TYPE:-Release}"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${R6M_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
