#!/usr/bin/env bash
# Installs the Debian packages Orchard builds with, when any are missing.
# Sourced by play.sh and test.sh; safe to run again at any time.
set -euo pipefail

ORCHARD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
)
# The fuzz targets build with clang and its libFuzzer; only the fuzz preset needs them.
if [ -n "${ORCHARD_WITH_CLANG:-}" ]; then
    ORCHARD_PACKAGES+=(clang libclang-rt-dev)
fi

missingPackages() {
    local package
    for package in "${ORCHARD_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            echo "$package"
        fi
    done
}

installMissing() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "orchard: this set-up script is for Debian 12; install the packages ${ORCHARD_PACKAGES[*]} yourself." >&2
        exit 1
    fi
    local missing
    missing=$(missingPackages | tr '\n' ' ')
    if [ -z "${missing// /}" ]; then
        return 0
    fi
    local aptLine="apt-get install -y --no-install-recommends $missing"
    local runAsRoot=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
            runAsRoot=(sudo)
        else
            echo "orchard: these Debian packages are missing: $missing" >&2
            echo "orchard: install them as root, then run this again:" >&2
            echo "    apt-get update && $aptLine" >&2
            exit 1
        fi
    fi
    echo "orchard: installing $missing"
    "${runAsRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    "${runAsRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

installMissing
