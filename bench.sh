#!/usr/bin/env bash
# Builds and runs the benchmark, and fails where a goal is missed. Arguments pick figures, as in: ./bench.sh frame jpeg
set -euo pipefail
cd "$(dirname "$0")"
Tools/setup.sh play release qova-bench qova-data >&2
exec build/release/qova-bench "$@"
