#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; with no arguments for ctest, it
# then smokes every fuzz target (scripts/fuzz.sh --smoke). At the end it prints the
# processor and wall minutes of the build, the test run and the smoke, and their sum.
# --sanitize first builds in build-san/ with the address and undefined-behaviour
# sanitizers (R6M_SANITIZE=address,undefined, no benchmarks) and runs the suite there,
# without the fuzz smoke; the tests read the sanitizers' options from the environment
# ctest sets (leaks outside the program's code: tests/support/lsan_suppressions.txt).
# usage: scripts/test.sh [--sanitize] [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=0
if [ "${1:-}" = --sanitize ]; then
  sanitize=1
  shift
  export R6M_BUILD_DIR="${R6M_BUILD_DIR:-$root/build-san}"
  export R6M_CMAKE_ARGS="${R6M_CMAKE_ARGS:-} -DR6M_SANITIZE=address,undefined -DR6M_BUILD_BENCH=OFF"
fi
build="${R6M_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
timing="$(mktemp)"
trap 'rm -f "$timing"' EXIT
# Processor time counts every child the step waited for: compilers, tests, servers.
timed() {
  local label=$1
  shift
  /usr/bin/time -a -o "$timing" -f "$label %e %U %S" "$@"
}
# time(1) adds a "Command exited with non-zero status" line of its own: skip it.
report() {
  awk 'NF == 4 && $2 ~ /^[0-9.]+$/ { printf "%s: %.1f processor-minutes (user %.1f, system %.1f), %.1f wall minutes\n",
         $1, ($3 + $4) / 60, $3 / 60, $4 / 60, $2 / 60; cpu += $3 + $4; wall += $2 }
       END { if (NR) printf "all: %.1f processor-minutes, %.1f wall minutes\n", cpu / 60, wall / 60 }' "$timing"
}
timed build "$root/scripts/build.sh" || { status=$?; report; exit $status; }
cd "$build"
# Windowed tests need an X display; give them a virtual one when none is there.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x800x24 -noreset")
fi
status=0
timed tests "${runner[@]}" ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@" || status=$?
# The whole suite also builds every libFuzzer program against this build's archives and
# runs each on its seeds and one second more.
if [ $# -eq 0 ] && [ $sanitize -eq 0 ]; then
  timed fuzz-smoke env R6M_FUZZ_BUILD_DIR="$build" "$root/scripts/fuzz.sh" --smoke || status=$?
fi
report
exit $status
