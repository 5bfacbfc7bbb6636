#!/usr/bin/env bash
# Builds the game, bakes its data and starts it. Arguments go to the game, as in: ./play.sh -f=0
set -euo pipefail
cd "$(dirname "$0")"
Tools/setup.sh play release qova-game qova-data
exec build/release/qova-game "$@"
