#!/usr/bin/env bash
# Builds one fuzz entry with libFuzzer (clang, address and undefined-behaviour sanitizers)
# in build-fuzz/ and runs it from its seeds in fork mode, one job per core, for SECONDS
# (default 600). What it finds stays: new inputs in build-fuzz/finds/TARGET/corpus, a
# crashing input in build-fuzz/finds/TARGET/ (its path is printed). Run it again to go on
# from there. --all SECONDS does that for every target in turn and prints one line each
# (executions per second, findings); it exits 1 when any target found something.
# R6M_FUZZ_JOBS sets the jobs (default: one per core). Exits 3, building nothing, where
# clang cannot build a libFuzzer program.
# usage: scripts/fuzz.sh TARGET [SECONDS] | --all SECONDS | --smoke [SECONDS]
#        (scripts/fuzz.sh with no target lists them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_FUZZ_BUILD_DIR:-$root/build-fuzz}"
t="$root/tests"
b="$build/tests"

# target: build targets | program | seed folder | options of its own
declare -A TARGETS=(
  [net]="r6_net_fuzzer|$b/net/net_libfuzzer|$t/net/fuzz/corpus|"
  [lzo]="r6_lzo_fuzzer|$b/net/lzo_libfuzzer|$t/net/fuzz/lzo_corpus|"
  [world]="r6_world_fuzzer r6_net_world_fuzz_seeds|$b/net/world_libfuzzer|$b/net/world_fuzz_seeds|"
  [command]="r6_command_fuzzer|$b/net/command_libfuzzer|$t/net/fuzz/command_corpus|"
  [login]="r6_login_fuzzer|$b/net/login_libfuzzer|$t/net/fuzz/login_corpus|-max_len=16384"
  [kit]="r6_kit_fuzzer|$b/ui/tables/kit_libfuzzer|$t/ui/tables/fuzz/corpus|-max_len=4096"
  [font]="r6_font_fuzzer|$b/ui/kit/font_libfuzzer|$t/ui/kit/fuzz/corpus|-max_len=8192"
  [local]="r6_local_fuzzer|$b/app/files/local_libfuzzer|$t/app/files/fuzz/corpus|-max_len=4096"
  [layout]="r6_layout_fuzzer|$b/ui/layouts/layout_libfuzzer|$t/ui/layouts/fuzz/corpus|-max_len=8192"
  [model]="r6_model_fuzzer|$b/world/model_libfuzzer|$t/world/fuzz/corpus|-max_len=16384"
  [patch]="r6_patch_fuzzer|$b/data/patch_libfuzzer|$t/data/fuzz/corpus|-max_len=16384"
  [wikipage]="r6_wiki_page_fuzzer|$b/features/wiki/wiki_page_libfuzzer|$t/features/wiki/fuzz/corpus|-max_len=4096"
  [wikisources]="r6_wiki_sources_fuzzer|$b/features/wiki/wiki_sources_libfuzzer|$t/features/wiki/fuzz/sources_corpus|-max_len=4096"
  [wikibestiary]="r6_wiki_bestiary_fuzzer|$b/features/wiki/wiki_bestiary_libfuzzer|$t/features/wiki/fuzz/bestiary_corpus|-max_len=4096"
  [wikiguide]="r6_wiki_guide_fuzzer|$b/features/wiki/wiki_guide_libfuzzer|$t/features/wiki/fuzz/guide_corpus|-max_len=4096"
  [wikimaps]="r6_wiki_maps_fuzzer|$b/features/wiki/wiki_maps_libfuzzer|$t/features/wiki/fuzz/maps_corpus|-max_len=4096"
  [atlas]="r6_atlas_fuzzer|$b/features/atlas/atlas_libfuzzer|$t/features/atlas/fuzz/corpus|-max_len=4096"
  [text]="r6_text_fuzzer|$b/ui/tables/text_libfuzzer|$t/ui/tables/fuzz/text_corpus|-max_len=4096"
  [tables]="r6_tables_fuzzer|$b/app/world/tables_libfuzzer|$t/app/world/fuzz/corpus|-max_len=4096"
  [effect]="r6_effect_fuzzer|$b/world/effect_libfuzzer|$t/world/fuzz/effect_corpus|-max_len=8192"
  [map]="r6_map_fuzzer|$b/world/map_libfuzzer|$t/world/fuzz/map_corpus|-max_len=8192"
  [quest]="r6_quest_fuzzer|$b/features/quests/quest_libfuzzer|$t/features/quests/fuzz/corpus|-max_len=4096"
  [missions]="r6_missions_fuzzer|$b/features/quests/missions_libfuzzer|$t/features/quests/fuzz/missions_corpus|-max_len=4096"
  [growth_pet]="r6_growth_pet_fuzzer|$b/features/pets_games/growth_pet_libfuzzer|$t/features/pets_games/fuzz/growth_pet_corpus|-max_len=4096"
  [pass]="r6_pass_fuzzer|$b/features/progression/pass_libfuzzer|$t/features/progression/fuzz/pass_corpus|-max_len=4096"
  [okey]="r6_okey_fuzzer|$b/features/pets_games/okey_libfuzzer|$t/features/pets_games/fuzz/okey_corpus|-max_len=4096"
  [catchking]="r6_catchking_fuzzer|$b/features/pets_games/catchking_libfuzzer|$t/features/pets_games/fuzz/catch_king_corpus|-max_len=4096"
  [autohunt]="r6_auto_hunt_fuzzer|$b/features/pets_games/auto_hunt_libfuzzer|$t/features/pets_games/fuzz/auto_hunt_corpus|-max_len=4096"
  [mp3]="r6_mp3_fuzzer|$b/app/audio/mp3_libfuzzer|$t/app/audio/fuzz/corpus|-max_len=4096"
  [picture]="r6_picture_fuzzer r6_picture_fuzz_seeds_written|$b/gfx/image/picture_libfuzzer|$b/gfx/image/picture_fuzz_seeds|-max_len=65536 -malloc_limit_mb=512 -dict=$t/gfx/image/fuzz/picture.dict"
)

usage() {
  echo "usage: scripts/fuzz.sh TARGET [SECONDS] | --all SECONDS | --smoke [SECONDS]" >&2
  echo "targets: $(printf '%s\n' "${!TARGETS[@]}" | sort | tr '\n' ' ')" >&2
  exit 2
}
[ $# -ge 1 ] && { [ "$1" = --smoke ] || { [ "$1" = --all ] && [ $# -ge 2 ]; } ||
                  [ -n "${TARGETS[$1]+set}" ]; } || usage
target=$1
if [ "$target" = --smoke ]; then seconds=${2:-1}; else seconds=${2:-600}; fi
case "$seconds" in ''|*[!0-9]*) echo "SECONDS must be a whole number: $seconds" >&2; exit 2 ;; esac
jobs=${R6M_FUZZ_JOBS:-$(nproc)}
case "$jobs" in ''|0|*[!0-9]*) echo "R6M_FUZZ_JOBS must be a positive number: $jobs" >&2; exit 2 ;; esac
# Offline, the installer may fail while everything needed is there: the probe below decides.
"$root/scripts/setup.sh" || echo "scripts/fuzz.sh: setup.sh failed; going on with what is installed" >&2

# The libFuzzer programs need clang with its fuzzer and sanitizer runtimes (R6M_FUZZ_CXX
# names another compiler). Without them nothing is built: say so and stop.
cxx="${R6M_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}"
probe="$(mktemp -d)"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if [ -z "$cxx" ] || ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" \
     -o "$probe/probe" >"$probe/log" 2>&1 || ! "$probe/probe" -runs=1 >>"$probe/log" 2>&1; then
  echo "scripts/fuzz.sh: the libFuzzer build cannot run here: ${cxx:-no clang++ found}" \
       "does not build and run a program with -fsanitize=fuzzer,address,undefined" >&2
  echo "(Debian: apt-get install clang libclang-rt-14-dev)" >&2
  sed 's/^/  /' "$probe/log" | tail -n 5 >&2
  rm -rf "$probe"
  exit 3
fi
rm -rf "$probe"

if [ "$target" = --smoke ]; then
  # A build made without the libFuzzer programs goes back to that when the smoke ends.
  was="$(sed -n 's/^R6M_FUZZ:BOOL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
  if [ -n "$was" ] && [ "$was" != ON ]; then
    trap 'cmake -S "$root" -B "$build" -DR6M_FUZZ="$was" -DR6M_FUZZ_OPT=-O1 >/dev/null' EXIT
  fi
  # Unoptimised: the smoke only shows that each program builds and runs.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DR6M_FUZZ=ON -DR6M_FUZZ_OPT=-O0 \
    -DR6_CLANGXX="$cxx" >/dev/null
  all=()
  for t in "${!TARGETS[@]}"; do
    IFS='|' read -r builds _ <<<"${TARGETS[$t]}"
    # shellcheck disable=SC2206
    all+=($builds)
  done
  logs="$(mktemp -d)"
  # Processor seconds (user and system, with the children waited for) of a step.
  cpu() { awk '{ printf "%.1f", $1 + $2 }' "$1"; }
  # shellcheck disable=SC2046
  /usr/bin/time -o "$logs/build.time" -f "%U %S" \
    cmake --build "$build" --parallel "$(nproc)" $(printf -- '--target %s ' "${all[@]}")
  echo "smoke build: $(cpu "$logs/build.time") processor-seconds"
  failed=()
  for t in $(printf '%s\n' "${!TARGETS[@]}" | sort); do
    IFS='|' read -r _ program seeds options <<<"${TARGETS[$t]}"
    mkdir "$logs/$t.corpus"
    # shellcheck disable=SC2086
    if /usr/bin/time -o "$logs/$t.time" -f "%U %S" \
         "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -seed=1 \
         -artifact_prefix="$logs/$t." $options "$logs/$t.corpus" "$seeds" >"$logs/$t.log" 2>&1; then
      echo "smoke $t: $(grep -o 'cov: [0-9]*.*' "$logs/$t.log" | tail -n 1)" \
           "($(cpu "$logs/$t.time") processor-seconds)"
    else
      echo "smoke $t: FAILED" >&2
      tail -n 40 "$logs/$t.log" | sed 's/^/  /' >&2
      failed+=("$t")
    fi
  done
  rm -rf "$logs"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "scripts/fuzz.sh --smoke: failed: ${failed[*]}" >&2
    exit 1
  fi
  exit 0
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DR6M_FUZZ=ON -DR6M_BUILD_BENCH=OFF \
  -DR6M_FUZZ_OPT=-O1 -DR6_CLANGXX="$cxx" >/dev/null

if [ "$target" = --all ]; then
  all=()
  for t in "${!TARGETS[@]}"; do
    IFS='|' read -r builds _ <<<"${TARGETS[$t]}"
    # shellcheck disable=SC2206
    all+=($builds)
  done
  # shellcheck disable=SC2046
  cmake --build "$build" --parallel "$(nproc)" $(printf -- '--target %s ' "${all[@]}") >/dev/null
  found=()
  for t in $(printf '%s\n' "${!TARGETS[@]}" | sort); do
    IFS='|' read -r _ program seeds options <<<"${TARGETS[$t]}"
    finds="$build/finds/$t"
    mkdir -p "$finds/corpus"
    # Every finding is kept and counted; the run goes on to its time.
    touch "$finds/started"
    # shellcheck disable=SC2086
    "$program" -fork="$jobs" -ignore_crashes=1 -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -artifact_prefix="$finds/" $options "$finds/corpus" "$seeds" \
      >"$finds/log" 2>&1 || true
    # The fork mode's last status line: "#RUNS: cov: .. oom/timeout/crash: O/T/C time: Ts ..";
    # its own exec/s is one job's, so the rate here is every job's runs over the time.
    line="$(grep -E '^#[0-9]+: cov:' "$finds/log" | tail -n 1)"
    if [ -z "$line" ]; then
      echo "$t: did not run (see $finds/log)"
      found+=("$t")
      continue
    fi
    read -r runs ooms timeouts crashes time < <(sed -E \
      's|^#([0-9]+):.* oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+) time: ([0-9]+)s.*|\1 \2 \3 \4 \5|' \
      <<<"$line")
    # An input kept after the last status line counts too.
    kept() { find "$finds" -maxdepth 1 -name "$1-*" -newer "$finds/started" | wc -l; }
    crashes=$(( $(kept crash) > crashes ? $(kept crash) : crashes ))
    timeouts=$(( $(kept timeout) > timeouts ? $(kept timeout) : timeouts ))
    ooms=$(( $(kept oom) > ooms ? $(kept oom) : ooms ))
    echo "$t: $((runs / (time > 0 ? time : 1))) exec/s ($jobs jobs, $runs runs in ${time} s);" \
         "findings: $crashes crashes, $timeouts timeouts," \
         "$ooms out of memory$([ $((crashes + timeouts + ooms)) -gt 0 ] && echo " (in $finds/)")"
    [ $((crashes + timeouts + ooms)) -eq 0 ] || found+=("$t")
  done
  if [ ${#found[@]} -gt 0 ]; then
    echo "scripts/fuzz.sh --all: findings or failures in: ${found[*]}" >&2
    exit 1
  fi
  exit 0
fi

IFS='|' read -r builds program seeds options <<<"${TARGETS[$target]}"
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" $(printf -- '--target %s ' $builds)

finds="$build/finds/$target"
mkdir -p "$finds/corpus"
echo "fuzzing $target for $seconds s; new inputs go to $finds/corpus, crashes to $finds/"
# shellcheck disable=SC2086
exec "$program" -fork="$jobs" -ignore_crashes=0 -max_total_time="$seconds" -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$finds/" $options "$finds/corpus" "$seeds"
