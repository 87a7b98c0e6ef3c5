#!/usr/bin/env bash
# Installs the Debian packages that are missing. Usage: deps.sh build|test
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev libgl-dev libjpeg-dev
            libgtest-dev libgmock-dev libbenchmark-dev)
test_pkgs=(clang libclang-rt-14-dev poppler-utils fonts-dejavu-core chromium e2fsprogs util-linux)

pkgs=("${build_pkgs[@]}")
if [[ "${1:-build}" == test ]]; then
    pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi
