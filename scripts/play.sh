#!/usr/bin/env bash
# Builds Orchard (release) and starts the game. Arguments go to the game, e.g. --level 2.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchard
exec ./build/release/app/orchard "$@"
