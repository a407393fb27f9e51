#!/bin/bash
# dbsettings-cli.exe test under Wine never loads a libmySQL.dll from the folder it is started in
# nor from a folder on PATH, whatever lies beside it: nothing, a library of the other bitness, a
# broken file. The planted library leaves a mark when it is loaded; the same plants are shown
# to be found by a plain search by name (rundll32), so that their silence counts.
#   planted-library.sh WINDOWS_CLI PLANTED_DLL OTHER_BITNESS_DLL WINE_PREFIX [BITS]
# BITS: the program's bitness, 64 (the default) or 32; the library of the other bitness has the
# other one.
set -euo pipefail
cli=$1
planted=$2
other_bitness=$3
export WINEPREFIX=$4 WINEDEBUG=-all LC_ALL=C.UTF-8
own_bits=${5:-64}
other_bits=$((own_bits == 64 ? 32 : 64))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }

mkdir "$work/current" "$work/path" "$work/program"
cp "$planted" "$work/current/libmySQL.dll"
cp "$planted" "$work/path/libmySQL.dll"
cp "$cli" "$work/program/dbsettings-cli.exe"
path_folder=$(wine winepath -w "$work/path" | tr -d '\r')
printf 'heslo\n' | wine "$work/program/dbsettings-cli.exe" --folder "$work/program" set \
    --password-stdin Host=127.0.0.1 User=ucetni Database=sklad >/dev/null

failures=0
marks() {
    find "$work" -name '*.loaded' -printf '%P ' | sort
}
# The plants work: a search by name takes the current folder's, else the PATH folder's.
(cd "$work/current" && WINEPATH=$path_folder wine rundll32 libmySQL.dll,Nothing) || true
(cd "$work" && WINEPATH=$path_folder wine rundll32 libmySQL.dll,Nothing) || true
if [[ ! -e $work/current/libmySQL.dll.loaded || ! -e $work/path/libmySQL.dll.loaded ]]; then
    echo "the plants were not loaded by a search by name: $(marks)"
    exit 1
fi
echo "a search by name loads the plant of the current folder, then that of PATH"
rm "$work/current/libmySQL.dll.loaded" "$work/path/libmySQL.dll.loaded"

missing="Dynamická knihovna LIBMYSQL.DLL nenalezena..."
wrong_bitness="Dynamická knihovna LIBMYSQL.DLL ve složce programu je ${other_bits}bitová, ale tento program je ${own_bits}bitový a může použít jen ${own_bits}bitovou knihovnu.
Nainstalujte ${other_bits}bitovou verzi programu: balíček dbsettings-*-win${other_bits}.msi (nebo dbsettings-*-win${other_bits}.zip)."
# case_of NAME MESSAGE: test with what NAME lays beside the program, started in the planted
# current folder and in one without a plant (so that the PATH folder's plant is next), ends
# with exit 1 and MESSAGE (a pattern) after the first line, and no plant is loaded.
case_of() {
    local name=$1 expected start code err
    expected=$(printf '%s\r\n' "Při pokusu o připojení k databázi došlo k chybě..." \
        "${2//$'\n'/$'\r\n'}")
    for start in "$work/current" "$work"; do
        code=0
        (cd "$start" && WINEPATH=$path_folder wine "$work/program/dbsettings-cli.exe" \
            --folder "$work/program" test) >/dev/null 2>"$work/err" || code=$?
        err=$(cat "$work/err")
        # shellcheck disable=SC2053
        if [[ $code -ne 1 || $err != $expected || -n $(marks) ]]; then
            echo "$name, started in $start: exit $code, loaded: $(marks)"
            echo "  standard error: $err"
            failures=$((failures + 1))
            rm -f "$work"/*/*.loaded
            return
        fi
    done
    echo "$name: exit 1, nothing planted loaded: ${err#*$'\r\n'}"
}

case_of "no library beside" "$missing"
cp "$other_bitness" "$work/program/libmySQL.dll"
case_of "a ${other_bits}-bit library beside" "$wrong_bitness"
printf 'no library\r\n' >"$work/program/libmySQL.dll"
case_of "a broken file beside" "$missing"

# The mark is the plant's own: beside the program, the library is loaded.
cp "$planted" "$work/program/libmySQL.dll"
(cd "$work/current" && wine "$work/program/dbsettings-cli.exe" --folder "$work/program" test) \
    >/dev/null 2>&1 || true
if [[ $(marks) != "program/libmySQL.dll.loaded " ]]; then
    echo "the plant beside the program: loaded $(marks), expected only that one"
    failures=$((failures + 1))
fi
exit $((failures > 0))
