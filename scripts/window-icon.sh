#!/bin/bash
# The Windows program's icon file, ui/win32/dbsettings.ico, made from the one drawing of the
# program's icon (ui/qt/settings/WindowPictures.cpp) at each of its sizes: each size a 32-bit
# picture, the largest (256) stored as PNG, as Windows keeps its own large icons.
#   scripts/window-icon.sh [BUILD]          draws the sizes with the Linux tree BUILD (default
#                                           build) and writes the file; commit it then
#   scripts/window-icon.sh --check PROGRAM  checks the committed file: its sizes, and the same
#                                           bytes as PROGRAM (dbs_window_icon_pictures) makes now
set -euo pipefail
cd "$(dirname "$0")/.."
icon=ui/win32/dbsettings.ico
sizes="16 24 32 48 256"

work=$(mktemp -d /tmp/dbsettings-icon-XXXXXX)
trap 'rm -rf "$work"' EXIT

# make_icon PROGRAM OUT: the icon file of the pictures that PROGRAM draws, the last as PNG.
make_icon() {
    mkdir -p "$work/pictures"
    local -a pictures
    mapfile -t pictures < <(QT_QPA_PLATFORM=offscreen "$1" "$work/pictures")
    local last=$((${#pictures[@]} - 1))
    ((last >= 0)) || return 1
    icotool -c -o "$2" "${pictures[@]:0:last}" --raw="${pictures[last]}"
}

# The sizes of an icon file, smallest first, as "WIDTHxHEIGHT@BITS".
sizes_of() {
    icotool -l "$1" |
        sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2@\3/' |
        sort -n | tr '\n' ' ' | sed 's/ $//'
}

if [[ ${1:-} == --check ]]; then
    program=$2
    expected=$(for size in $sizes; do printf '%sx%s@32 ' "$size" "$size"; done | sed 's/ $//')
    found=$(sizes_of "$icon")
    if [[ $found != "$expected" ]]; then
        echo "$icon holds $found, not $expected" >&2
        exit 1
    fi
    make_icon "$program" "$work/now.ico"
    if ! cmp "$icon" "$work/now.ico"; then
        echo "$icon is not what the drawing makes now: run scripts/window-icon.sh" >&2
        exit 1
    fi
    echo "$icon: $found, the same bytes as the drawing makes"
    exit 0
fi

build=${1:-build}
cmake --build "$build" --target dbs_window_icon_pictures
make_icon "$build/tests/ui/qt/screenshots/dbs_window_icon_pictures" "$icon"
echo "$icon: $(sizes_of "$icon"), $(stat -c %s "$icon") bytes"
