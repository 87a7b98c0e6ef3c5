#!/usr/bin/env bash
# Builds Morvane and Uninstall (what `cmake --install build` installs) and starts Morvane;
# arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target Morvane Uninstall
exec build/editor/Morvane.exe "$@"
