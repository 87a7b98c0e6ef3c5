#!/usr/bin/env bash
# Builds everything and runs every test; then, where clang is installed, builds the fuzzers and
# runs each on its seed corpus (every seed once, then MORVANE_FUZZ_SECONDS of fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake --preset default
cmake --build --preset default -j"$jobs"
ctest --preset default

if command -v clang++ >/dev/null; then
    cmake --preset fuzz
    cmake --build --preset fuzz -j"$jobs"
    ctest --preset fuzz
else
    echo "clang++ not found: fuzzers skipped" >&2
fi
