#!/usr/bin/env bash
# Builds everything and runs every test; then, where clang is installed, builds the fuzzers and
# runs each on its seed corpus (every seed once, then MORVANE_FUZZ_SECONDS of fuzzing); with
# MORVANE_ASAN set, last, the whole suite once more under the address and undefined-behaviour
# sanitizers (the asan preset). Arguments go to each CMake configure (CI: -DMORVANE_WERROR=ON).
# What cannot run here is skipped and listed with its reason; MORVANE_REQUIRE_BROWSER,
# MORVANE_REQUIRE_PRINTER and MORVANE_REQUIRE_FUZZERS make the browser test, the printing test
# and the fuzzers fail instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

# Each skipped test with the first line of the reason it gave.
list_skipped() {
    [[ -f $1/Testing/Temporary/LastTest.log ]] || return 0
    awk '/^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
         /: Skipped$/ { getline why; if (why ~ /^\[  SKIPPED \]/) why = "(no reason given)"
                        print "skipped: " name ": " why }' "$1/Testing/Temporary/LastTest.log" >&2
}

# Configures, builds and tests one preset; its skipped tests are listed either way.
run_preset() {
    local preset=$1 dir=$2 status=0
    shift 2
    cmake --preset "$preset" "$@"
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" || status=$?
    list_skipped "$dir"
    return "$status"
}

run_preset default build "$@"

runtime=$(command -v clang++ >/dev/null && clang++ -print-runtime-dir || true)
if [[ -f $runtime/libclang_rt.fuzzer-$(uname -m).a ]]; then
    run_preset fuzz build-fuzz "$@"
elif [[ -n ${MORVANE_REQUIRE_FUZZERS:-} ]]; then
    echo "clang++ or its libFuzzer runtime is missing, though MORVANE_REQUIRE_FUZZERS is set" >&2
    exit 1
else
    echo "skipped: the fuzzers: clang++ or its libFuzzer runtime (libclang-rt-14-dev) is missing" >&2
fi

if [[ -n ${MORVANE_ASAN:-} ]]; then
    run_preset asan build-asan "$@"
fi
