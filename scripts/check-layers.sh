#!/usr/bin/env bash
# Dependencies point down: platform/ knows nothing of the game, the game knows nothing of the scenes
# or the front ends, the match engine knows nothing of the game folders built on it, and SDL stays in
# the window front end. Prints each include that breaks this as
# file:line and exits non-zero if there is any.
set -uo pipefail
cd "$(dirname "$0")/.."

gameDirs=(engine pieces panels effects level extras worldmap meta layout)
frontDirs=(scenes sim app)
# The game folders from the bottom up: a folder includes only folders of a lower layer, so the match
# engine reaches the folders above it only through interfaces it owns, and the presentation sits on top.
gameLayers=(
    "engine"
    "pieces panels layout meta"
    "level"
    "extras worldmap"
    "effects"
)
sdlPattern='^(SDL|SDL2/)'
includePattern='include[[:space:]]*[<"]([^>"]*)[>"]'

# The folder an include points at: the first part of its path from the repository root. Quoted
# includes that start from the including file's folder ("X.h", "../engine/X.h") are resolved first.
includedFolder() {
    local file="$1" target="$2"
    if [[ "$target" != */* || "$target" == ./* || "$target" == ../* ]]; then
        target="$(realpath -m --relative-to=. "$(dirname "$file")/$target")"
    fi
    echo "${target%%/*}"
}

# checkFolder FOLDER FORBIDDEN...: reports includes under FOLDER of SDL or of any FORBIDDEN folder.
checkFolder() {
    local folder="$1"
    shift
    local forbidden=" $* "
    local hit file line rest target folderHit
    while IFS= read -r hit; do
        file="${hit%%:*}"
        rest="${hit#*:}"
        line="${rest%%:*}"
        rest="${rest#*:}"
        [[ "$rest" =~ $includePattern ]] || continue
        target="${BASH_REMATCH[1]}"
        if [[ "$target" =~ $sdlPattern ]]; then
            echo "$file:$line: SDL in $folder/: $target"
            failures=$((failures + 1))
            continue
        fi
        [[ "$rest" == *'"'* ]] || continue
        folderHit="$(includedFolder "$file" "$target")"
        if [[ "$forbidden" == *" $folderHit "* ]]; then
            echo "$file:$line: $folder/ includes $folderHit/: $target"
            failures=$((failures + 1))
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$folder")
}

failures=0
checkFolder platform "${gameDirs[@]}" "${frontDirs[@]}"
# Each folder may not include its own layer's other folders or any layer above it.
for ((layer = 0; layer < ${#gameLayers[@]}; ++layer)); do
    notBelow=()
    for ((above = layer; above < ${#gameLayers[@]}; ++above)); do
        read -ra folders <<<"${gameLayers[above]}"
        notBelow+=("${folders[@]}")
    done
    read -ra here <<<"${gameLayers[layer]}"
    for dir in "${here[@]}"; do
        others=()
        for folder in "${notBelow[@]}"; do
            [[ "$folder" != "$dir" ]] && others+=("$folder")
        done
        checkFolder "$dir" "${frontDirs[@]}" "${others[@]}"
    done
done

if ((failures > 0)); then
    echo "check-layers: $failures include(s) break the layering" >&2
    exit 1
fi
echo "check-layers: every include points down"
