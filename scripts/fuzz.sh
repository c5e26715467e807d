#!/usr/bin/env bash
# Builds the fuzz preset and runs one fuzz target for SECONDS (default 3600) with its dictionary,
# starting from the seed corpus kept in the repository. New inputs go to build/fuzz/corpus/NAME and
# anything that fails to build/fuzz/artifacts/NAME/; the exit status is non-zero on any crash,
# leak, sanitizer report or hang.
#
#     ./scripts/fuzz.sh NAME [SECONDS]     NAME: level-file, data-map, scenario or played-level
set -euo pipefail
cd "$(dirname "$0")/.."

name="${1:-}"
seconds="${2:-3600}"
case "$name" in
level-file | data-map | scenario | played-level) ;;
*)
    echo "fuzz.sh: NAME must be level-file, data-map, scenario or played-level (got \"$name\")" >&2
    exit 2
    ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz.sh: SECONDS must be a whole number, 1 or more (got \"$seconds\")" >&2
    exit 2
fi

ORCHARD_WITH_CLANG=1 source scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz-$name"

corpus="build/fuzz/corpus/$name"
artifacts="build/fuzz/artifacts/$name/"
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# A single input that plays longer than the timeout has hung: a brief play takes well under a second.
"build/fuzz/fuzz/fuzz-$name" -max_total_time="$seconds" -timeout=30 -max_len=4096 -dict="fuzz/$name.dict" \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "fuzz/corpus/$name"
