#!/bin/sh
# Runs a libFuzzer target for a fixed number of inputs from a committed corpus
# (or seed folder). The inputs it finds go to a fresh folder of its own, removed
# afterwards: every run starts from the same inputs, and runs side by side
# never share a folder.
# usage: run_fuzzer.sh FUZZER CORPUS [libFuzzer options...]
fuzzer=$1
corpus=$2
shift 2
found=$(mktemp -d "${TMPDIR:-/tmp}/r6fuzz-XXXXXX") || exit 1
"$fuzzer" "$@" "$found" "$corpus"
status=$?
rm -rf "$found"
exit $status
