#!/bin/bash
# The archive of a tree as an administrator uses it: CPack builds it, it holds the programs and
# the administrators' guide (the tree's own, byte for byte) and nothing else, it unpacks into a suite's folder that already holds the settings
# files, and the programs run from there and read those files, which stay the same bytes.
#   archive-test.sh BUILD_DIR WORK ARCHIVE_BASE GUIDE PROGRAM...   (GUIDE empty: a tree without)
# DBS_WINE: the Wine that runs the programs of a Windows tree (empty for Linux). The programs of
# a 32-bit Windows tree (DBS_WINDOWS_ARCH=i686) are not run: this machine runs no 32-bit code.
set -euo pipefail
build=$1 work=$2 archive=$3 guide=$4
shift 4
programs=("$@")
source "$(dirname "$0")/suite-folder.sh"
rm -rf "$work"
mkdir -p "$work"

generator=TGZ extension=tar.gz
[[ -n ${DBS_WINE:-} ]] && generator=ZIP extension=zip
cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$build/packages" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
archive=$archive.$extension
ls -l "$archive"

if [[ $generator == ZIP ]]; then
    listing=$(unzip -Z1 "$archive" | sort)
else
    listing=$(tar -tzf "$archive" | sed 's|^\./||' | grep -v '^$' | sort)
fi
expected=$(printf '%s\n' "${programs[@]}" ${guide:+"$guide"} | sort)
[[ $listing == "$expected" ]] ||
    fail "the archive holds:"$'\n'"$listing"$'\n'"instead of:"$'\n'"$expected"

suite=$work/suite
suite_files "$suite" "$work/kept"
if [[ $generator == ZIP ]]; then
    unzip -q "$archive" -d "$suite"
    [[ ${DBS_WINDOWS_ARCH:-} == i686 ]] || use_wine_prefix "$work/prefix"
else
    tar -xzf "$archive" -C "$suite"
fi
if [[ -n $guide ]]; then
    cmp "$build/$guide" "$suite/$guide" || fail "the archive's $guide is not the tree's"
fi
if [[ ${DBS_WINDOWS_ARCH:-} == i686 ]]; then
    settings_unchanged "$suite" "$work/kept" "unpacked"
    finish "$work"
    exit
fi
cli=${programs[0]}
version=$("${wine[@]}" "$suite/$cli" --version | tr -d '\r')
[[ $version == "dbsettings-cli $DBS_VERSION" ]] || fail "--version gives \"$version\""
# Started without --folder, the program reads the settings beside itself.
shown=$(cd "$suite" && "${wine[@]}" "$suite/$cli" show | tr -d '\r') || fail "show failed"
grep -qx 'Host=db.firma.local' <<<"$shown" || fail "show does not give the folder's host: $shown"
# Every library of a Linux program is the system's, found from the suite's folder too.
if [[ $generator == TGZ ]]; then
    for program in "${programs[@]}"; do
        ! ldd "$suite/$program" | grep 'not found' || fail "$program misses a library"
    done
fi
settings_unchanged "$suite" "$work/kept" "unpacked and run"
finish "$work"
