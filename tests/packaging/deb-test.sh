#!/bin/bash
# The Debian package of a Linux tree as a file server's administrator uses it: CPack builds it,
# lintian finds neither an error nor a warning, dpkg installs it (as root), the programs run from
# /usr/bin, the manual page is found and the administrators' guide lies in /usr/share/doc, and
# removing it leaves a suite's settings files the
# same bytes.
#   deb-test.sh BUILD_DIR WORK DEB_NAME PROGRAM...
# DBS_VERSION: the project's version; DBS_GUIDE: the guide's file name (empty: a tree without).
set -euo pipefail
build=$1 work=$2 deb=$2/$3
shift 3
programs=("$@")
source "$(dirname "$0")/suite-folder.sh"
if (($(id -u) != 0)); then
    echo "SKIP: dpkg installs only as root"
    exit 77
fi
if dpkg-query -W -f '${Status}' dbsettings 2>/dev/null | grep -q installed; then
    echo "SKIP: a package dbsettings is installed on this machine already"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
ls -l "$deb"

found=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $found"

suite=$work/sada kept=$work/kept
suite_files "$suite" "$kept"
trap 'dpkg --purge dbsettings >/dev/null 2>&1 || true' EXIT
# Images that leave out manual pages (path-exclude) still get this one: the test asks for it.
dpkg --path-include='/usr/share/man/man1/dbsettings*' --path-include='/usr/share/doc/dbsettings/*' \
    -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; exit 1; }
for program in "${programs[@]}"; do
    [[ -x /usr/bin/$program ]] || fail "/usr/bin/$program is not installed"
done
shown=$(/usr/bin/dbsettings-cli --version) || true
[[ $shown == "dbsettings-cli $DBS_VERSION" ]] || fail "--version gives \"$shown\""
shown=$(man -w dbsettings-cli) || true
[[ $shown == /usr/share/man/man1/dbsettings-cli.1.gz ]] || fail "man -w gives \"$shown\""
shown=$(/usr/bin/dbsettings-cli --folder "$suite" show) || true
grep -qx 'Host=db.firma.local' <<<"$shown" || fail "show gives \"$shown\""
if [[ -n ${DBS_GUIDE:-} ]]; then
    cmp "$build/$DBS_GUIDE" "/usr/share/doc/dbsettings/$DBS_GUIDE" ||
        fail "/usr/share/doc/dbsettings/$DBS_GUIDE is not the tree's guide"
fi
settings_unchanged "$suite" "$kept" "installed"

dpkg --purge dbsettings >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
for program in "${programs[@]}"; do
    [[ ! -e /usr/bin/$program ]] || fail "/usr/bin/$program is still there"
done
settings_unchanged "$suite" "$kept" "removed"
finish "$work"
