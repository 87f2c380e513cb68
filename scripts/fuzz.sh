#!/usr/bin/env bash
# Builds one fuzz entry with libFuzzer (clang, address and undefined-behaviour sanitizers)
# in build-fuzz/ and runs it from its seeds in fork mode, one job per core, for SECONDS
# (default 600). What it finds stays: new inputs in build-fuzz/finds/TARGET/corpus, a
# crashing input in build-fuzz/finds/TARGET/ (its path is printed). Run it again to go on
# from there.
# usage: scripts/fuzz.sh TARGET [SECONDS]     (scripts/fuzz.sh with no target lists them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_FUZZ_BUILD_DIR:-$root/build-fuzz}"
t="$root/tests"
b="$build/tests"

# target: build targets | program | seed folder | options of its own
declare -A TARGETS=(
  [net]="r6_net_fuzzer|$b/net/net_libfuzzer|$t/net/fuzz/corpus|"
  [lzo]="r6_lzo_fuzzer|$b/net/lzo_libfuzzer|$t/net/fuzz/lzo_corpus|"
  [world]="r6_net_world_fuzzer r6_net_world_fuzz_seeds|$b/net/world_libfuzzer|$b/net/world_fuzz_seeds|"
  [command]="r6_command_fuzzer|$b/net/command_libfuzzer|$t/net/fuzz/command_corpus|"
  [kit]="r6_kit_fuzzer|$b/ui/tables/kit_libfuzzer|$t/ui/tables/fuzz/corpus|-max_len=4096"
  [layout]="r6_layout_fuzzer|$b/ui/layouts/layout_libfuzzer|$t/ui/layouts/fuzz/corpus|-max_len=8192"
  [model]="r6_model_fuzzer|$b/world/model_libfuzzer|$t/world/fuzz/corpus|-max_len=16384"
  [picture]="r6_picture_fuzzer r6_picture_fuzz_seeds_written|$b/gfx/image/picture_libfuzzer|$b/gfx/image/picture_fuzz_seeds|-max_len=65536 -malloc_limit_mb=512 -dict=$t/gfx/image/fuzz/picture.dict"
)

usage() {
  echo "usage: scripts/fuzz.sh TARGET [SECONDS]" >&2
  echo "targets: $(printf '%s\n' "${!TARGETS[@]}" | sort | tr '\n' ' ')" >&2
  exit 2
}
[ $# -ge 1 ] && [ -n "${TARGETS[$1]+set}" ] || usage
target=$1
seconds=${2:-600}
case "$seconds" in ''|*[!0-9]*) echo "SECONDS must be a whole number: $seconds" >&2; exit 2 ;; esac

IFS='|' read -r builds program seeds options <<<"${TARGETS[$target]}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DR6M_FUZZ=ON -DR6M_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" $(printf -- '--target %s ' $builds)

finds="$build/finds/$target"
mkdir -p "$finds/corpus"
echo "fuzzing $target for $seconds s; new inputs go to $finds/corpus, crashes to $finds/"
# shellcheck disable=SC2086
exec "$program" -fork="$(nproc)" -ignore_crashes=0 -max_total_time="$seconds" -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$finds/" $options "$finds/corpus" "$seeds"
