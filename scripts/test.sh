#!/usr/bin/env bash
# Builds Orchard with its tests (debug) and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
