# shellcheck shell=bash
# Sourced by the tests that make Wine prefixes of their own.

# make_wine_prefix PREFIX LOG: a new Wine prefix in the folder PREFIX (what was there goes),
# Wine's words in LOG. A wineserver that still answers for this place (one whose prefix folder
# was removed, the new folder taking its place on the disk) is ended first; a try that fails
# is said and made once more. Wine is DBS_WINE, else wine.
make_wine_prefix() {
    local prefix=$1 log=$2 try
    for try in 1 2; do
        rm -rf "$prefix"
        mkdir -p "$prefix"
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        if WINEPREFIX=$prefix "${DBS_WINE:-wine}" wineboot -i >"$log" 2>&1; then
            WINEPREFIX=$prefix wineserver -w
            return 0
        fi
        echo "making the Wine prefix $prefix failed (try $try of 2):"
        cat "$log"
    done
    return 1
}
