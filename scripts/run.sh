#!/usr/bin/env bash
# Builds Morvane and Uninstall (what `cmake --install build` installs) and starts Morvane;
# arguments are passed on to the program. The build runs in the source folder with its output on
# standard error; the program starts in the caller's folder, so that a relative path on the
# command line names the file it names there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
    cd "$root"
    scripts/deps.sh build
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$(nproc)" --target Morvane Uninstall
) >&2
exec "$root/build/editor/Morvane.exe" "$@"
