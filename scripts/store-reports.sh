#!/bin/bash
# store-reports.sh [BUILD_DIR]: plays every run under tests/scenarios/identity/ with BUILD_DIR's
# orchard-sim (build/release) and stores the reports beside them, for a change that means to alter
# what the game does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=$(cd "${1:-$root/build/release}" && pwd)/sim/orchard-sim
cd "$root/tests/scenarios/identity"
export ORCHARD_ASSETS_DIR=$PWD/assets
for run in *.scenario.json; do
    "$sim" scenario "$run" > "${run%.scenario.json}.report.json"
done
for run in *.play; do
    # shellcheck disable=SC2046 # the file holds the options, one word each
    "$sim" play $(cat "$run") --json "${run%.play}.report.json" > /dev/null
    rm -f "${run%.play}.report.svg"
done
