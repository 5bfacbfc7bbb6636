#!/usr/bin/env bash
# Runs clang-tidy over the given sources, or over all that the program is made of. Needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- $(git ls-files '*.cpp' ':!Tests')
printf '%s\0' "$@" | xargs -0 -P "$(nproc)" -n 1 clang-tidy -p build/release --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-ignored-optimization-argument \
    --extra-arg=-fsized-deallocation 2>&1 | { grep -v ' generated\.$' || true; }
