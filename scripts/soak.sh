#!/usr/bin/env bash
# Soaks the game: RUNS seeded plays (default 2000) spread evenly over every level that ships (seed S
# plays level S mod LEVELS + 1), each with random drags (during cascades too), built with PRESET
# (default sanitize) and run SOAK_JOBS at a time (default one per core). A run fails when
# it exits non-zero (a crash, a hang, a frame that broke a board rule, or a level that never ended
# or disagrees about its result) or writes any sanitizer report. Prints a summary grouped by cause and each failing command line, so
# every failure can be rerun alone; exits 1 when any run failed.
#
#     SOAK_JOBS=4 ./scripts/soak.sh [RUNS] [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-2000}"
preset="${2:-sanitize}"
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 1 ]; then
    echo "soak.sh: RUNS must be a whole number, 1 or more (got \"$runs\")" >&2
    exit 2
fi

jobs="${SOAK_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[0-9]+$ ]] || [ "$jobs" -lt 1 ]; then
    echo "soak.sh: SOAK_JOBS must be a whole number, 1 or more (got \"$jobs\")" >&2
    exit 2
fi

# The shipped levels are Level1.json, Level2.json, ... up to the first one missing, as the game
# counts them.
levels=0
while [ -f "assets/Level/Level$((levels + 1)).json" ]; do
    levels=$((levels + 1))
done
if [ "$levels" -lt 1 ]; then
    echo "soak.sh: no levels in assets/Level" >&2
    exit 2
fi

source scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target orchard-sim

sim="$PWD/build/$preset/sim/orchard-sim"
logs="$PWD/build/$preset/soak"
rm -rf "$logs"
mkdir -p "$logs"
# The same sanitizer options as the test preset; a run that plays longer than this has hung.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SOAK_SIM="$sim" SOAK_LOGS="$logs" SOAK_TIMEOUT="${SOAK_TIMEOUT:-600}" SOAK_LEVELS="$levels"

soakOne() {
    local seed="$1"
    local command="$SOAK_SIM soak --level $((seed % SOAK_LEVELS + 1)) --seed $seed"
    local status=0 started=$SECONDS
    timeout "$SOAK_TIMEOUT" $command >"$SOAK_LOGS/$seed.out" 2>"$SOAK_LOGS/$seed.err" || status=$?
    echo "$status $command" >"$SOAK_LOGS/$seed.run"
    echo "$((SECONDS - started)) $command" >"$SOAK_LOGS/$seed.time"
}
export -f soakOne

echo "soak.sh: $runs runs of $sim over $levels levels, $jobs at a time; logs in $logs"
# Later levels are harder and play longer: with a seed a level, as in CI, starting from the last
# seed leaves no long run to start once the others are done.
seq "$runs" -1 1 | xargs -P "$jobs" -I{} bash -c 'soakOne {}'

# The first line that says what went wrong: a sanitizer's summary or runtime error, else the
# simulator's own message, else the exit status.
causeOf() {
    local status="$1" err="$2" line
    line=$(grep -m1 -E 'SUMMARY: [A-Za-z]+Sanitizer|runtime error:' "$err" || true)
    if [ -z "$line" ]; then
        line=$(grep -m1 -E '^orchard-sim: ' "$err" | sed -E 's/level [0-9]+ seed [0-9]+: //; s/at frame [0-9]+, //; s/^(orchard-sim: )(cell [^b]*)?(breaks "[^"]*").*/\1\3/' || true)
    fi
    if [ -z "$line" ]; then
        line="exit status $status$([ "$status" = 124 ] && echo ' (hung)')"
    fi
    echo "$line"
}

failures="$logs/failures.txt"
: >"$failures"
for seed in $(seq 1 "$runs"); do
    read -r status command <"$logs/$seed.run"
    if [ "$status" != 0 ] || grep -q -E 'Sanitizer|runtime error:' "$logs/$seed.err"; then
        echo "$(causeOf "$status" "$logs/$seed.err")	$status	$command" >>"$failures"
    fi
done

failed=$(wc -l <"$failures")
echo "soak.sh: $((runs - failed)) of $runs runs passed, $failed failed"
# The slowest run bounds how short the soak can be however many run at a time.
echo "soak.sh: slowest run $(cat "$logs"/*.time | sort -rn | head -1 | sed -E 's/^([0-9]+) /\1 s: /')"
if [ "$failed" -eq 0 ]; then
    exit 0
fi
echo
echo "Failures by cause (count, cause):"
cut -f1 "$failures" | sort | uniq -c | sort -rn
echo
echo "Failing runs (exit status, command line; stderr in $logs/SEED.err):"
cut -f2,3 "$failures"
exit 1
