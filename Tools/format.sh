#!/usr/bin/env bash
# Formats every C++ file. With --check it changes nothing and fails where it would have.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -P "$(nproc)" -n 32 clang-format "${mode[@]}"
