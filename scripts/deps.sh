#!/usr/bin/env bash
# Installs the Debian packages that are missing. Usage: deps.sh build|test|format
#   build   what the programs, tests and benchmarks need to build
#   test    that, and what the tests need; chromium (the browser test) and clang (the fuzzers)
#           are optional unless MORVANE_REQUIRE_BROWSER or MORVANE_REQUIRE_FUZZERS is set
#   format  Debian 12's clang-format, for scripts/check-format.sh
# As root it installs every missing package. Otherwise it prints the apt-get line to run as
# root, and fails when a package that is not optional is missing.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev libjpeg-dev
            libgtest-dev libgmock-dev libbenchmark-dev)
test_pkgs=(poppler-utils fonts-dejavu-core e2fsprogs util-linux)
browser_pkgs=(chromium)
fuzz_pkgs=(clang libclang-rt-14-dev)
format_pkgs=(clang-format-14)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()       # every missing package, in the one apt-get line
missing_needed=0 # how many of them are not optional
skipped=()       # what goes without the optional ones
need() {
    for p; do
        installed "$p" || { missing+=("$p"); missing_needed=$((missing_needed + 1)); }
    done
}
# want SWITCH WHAT PACKAGES...: optional unless the environment variable SWITCH is set.
want() {
    local switch=$1 what=$2 gone=()
    shift 2
    if [[ -n ${!switch:-} ]]; then
        need "$@"
        return
    fi
    for p; do
        installed "$p" || gone+=("$p")
    done
    if [[ ${#gone[@]} -gt 0 ]]; then
        missing+=("${gone[@]}")
        skipped+=("without ${gone[*]}: $what")
    fi
}

case "${1:-build}" in
build) need "${build_pkgs[@]}" ;;
test)
    need "${build_pkgs[@]}" "${test_pkgs[@]}"
    want MORVANE_REQUIRE_BROWSER "the browser test is skipped" "${browser_pkgs[@]}"
    want MORVANE_REQUIRE_FUZZERS "the fuzzers are skipped" "${fuzz_pkgs[@]}"
    ;;
format) need "${format_pkgs[@]}" ;;
*)
    echo "usage: deps.sh build|test|format" >&2
    exit 2
    ;;
esac
[[ ${#missing[@]} -eq 0 ]] && exit 0

# The one line that root runs and that everyone else is shown.
line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive bash -c "$line"
    exit 0
fi

if [[ $missing_needed -gt 0 ]]; then
    echo "Missing packages. Run as root:" >&2
    echo "  $line" >&2
    exit 1
fi
for s in "${skipped[@]}"; do
    echo "$s" >&2
done
echo "To install them, run as root:" >&2
echo "  $line" >&2
