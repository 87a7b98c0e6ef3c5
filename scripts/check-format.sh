#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format with Debian 12's clang-format 14, and
# names each file that differs (`clang-format-14 -i FILE` formats it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh format

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.inl')
unformatted=()
for f in "${files[@]}"; do
    clang-format-14 --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "clang-format: ${#unformatted[@]} of ${#files[@]} C++ files differ from .clang-format:" \
         "${unformatted[*]}" >&2
    exit 1
fi
echo "clang-format: all ${#files[@]} C++ files as .clang-format says"
