#!/usr/bin/env bash
# Plays the real window by itself for SECONDS (default 3600) at 1080x1920 under a virtual X
# display, resizing it with xdotool every RESIZE_EVERY seconds (default 3), and samples the
# game's resident memory (VmRSS) every second into CSV (default build/PRESET/memory-soak.csv),
# split as the kernel counts it: the game's own heap and pictures (anon), its program and
# libraries (file), and the window's pixels shared with X (shmem).
# Prints the peak and the last sample; exits 1 when the game died on the way or, with
# LIMIT_MB set, when the peak passed it. Built with PRESET (default release).
#
#     ./scripts/memory-soak.sh [SECONDS] [CSV]
set -euo pipefail

# All in one function, which bash reads whole before running: the script may then be edited
# while an hour's soak is under way.
soak() {
cd "$(dirname "$0")/.."

seconds="${1:-3600}"
preset="${PRESET:-release}"
csv="${2:-$PWD/build/$preset/memory-soak.csv}"
resizeEvery="${RESIZE_EVERY:-3}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "memory-soak.sh: SECONDS must be a whole number, 1 or more (got \"$seconds\")" >&2
    exit 2
fi
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "memory-soak.sh: $tool is needed (apt-get install xvfb xdotool)" >&2
        exit 2
    fi
done

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target orchard >/dev/null
game="$PWD/build/$preset/app/orchard"

display=9
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
data="$(mktemp -d)"
# A copy, so a build during an hour's soak does not change the game under it.
cp "$game" "$data/orchard"
xvfb=""
app=""
finish() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$data"
}
trap finish EXIT

Xvfb ":$display" -screen 0 1200x2000x24 -nolisten tcp >"$data/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

# The software renderer keeps textures in the game's own heap, where a leak would show; the
# window's own pixels go straight to X rather than through a second, accelerated renderer.
SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}" SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-0}" \
    "$data/orchard" --autoplay --level 2 --seed 7 --size 1080x1920 --data-dir "$data" >"$data/game.log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
    window="$(xdotool search --pid "$app" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "memory-soak.sh: the game opened no window" >&2
    cat "$data/game.log" >&2
    exit 1
fi

# From the full size down to two thirds and back, as a player dragging a corner would.
sizes=(1080x1920 1000x1778 900x1600 800x1422 720x1280 800x1422 900x1600 1000x1778)
mkdir -p "$(dirname "$csv")"
echo "seconds,rss_kb,anon_kb,file_kb,shmem_kb,width,height" >"$csv"
peak=0
last=0
size="${sizes[0]}"
died=0
start=$SECONDS
nextResize=$resizeEvery
resizes=0
for ((second = 0; second < seconds; second = SECONDS - start)); do
    if ! kill -0 "$app" 2>/dev/null; then
        died=1
        break
    fi
    if ((second >= nextResize)); then
        resizes=$((resizes + 1))
        nextResize=$((second + resizeEvery))
        size="${sizes[$((resizes % ${#sizes[@]}))]}"
        xdotool windowsize "$window" "${size%x*}" "${size#*x}" 2>/dev/null || true
    fi
    read -r last anon file shmem < <(awk '/^(VmRSS|RssAnon|RssFile|RssShmem):/ {kb[$1] = $2}
        END {printf "%d %d %d %d\n", kb["VmRSS:"], kb["RssAnon:"], kb["RssFile:"], kb["RssShmem:"]}' \
        "/proc/$app/status" 2>/dev/null || echo 0 0 0 0)
    ((last > peak)) && peak=$last
    echo "$second,$last,$anon,$file,$shmem,${size%x*},${size#*x}" >>"$csv"
    sleep 1
done

echo "memory-soak: $second s, $resizes resizes, peak $((peak / 1024)) MB, last $((last / 1024)) MB (samples in $csv)"
if ((died)); then
    echo "memory-soak.sh: the game died after $second s" >&2
    tail -n 20 "$data/game.log" >&2
    exit 1
fi
if [ -n "${LIMIT_MB:-}" ] && ((peak / 1024 > LIMIT_MB)); then
    echo "memory-soak.sh: peak $((peak / 1024)) MB is over $LIMIT_MB MB" >&2
    exit 1
fi
exit 0
}

soak "$@"
