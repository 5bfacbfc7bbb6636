#!/usr/bin/env bash
# Builds and runs every test. Arguments go to ctest, as in: ./test.sh -R Ini
set -euo pipefail
cd "$(dirname "$0")"
Tools/setup.sh test release
ctest --preset release --parallel "$(nproc)" "$@"
