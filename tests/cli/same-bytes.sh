#!/bin/bash
# dbsettings-cli for Windows under Wine writes the same bytes as dbsettings-cli for Linux: both
# run set with the same arguments in folders that start with the same files, which must then be
# the same, byte for byte.
#   same-bytes.sh LINUX_CLI WINDOWS_CLI
set -euo pipefail
linux_cli=$1
windows_cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine hands the command line over as UTF-8 under a UTF-8 locale that the system has.
export LC_ALL=C.UTF-8 WINEDEBUG=-all

# Windows-1250 lines with CRLF ends, from UTF-8 arguments.
suite_file() {
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1250
}

# case NAME SETUP PASSWORD ARGUMENTS...: SETUP fills a folder; PASSWORD (may be empty) goes to
# standard input when --password-stdin is among the arguments.
failures=0
case_of() {
    local name=$1 setup=$2 password=$3
    shift 3
    mkdir -p "$work/$name/linux" "$work/$name/windows"
    "$setup" "$work/$name/linux"
    "$setup" "$work/$name/windows"
    printf '%s\n' "$password" | "$linux_cli" --folder "$work/$name/linux" set "$@" ||
        { echo "$name: dbsettings-cli failed"; failures=$((failures + 1)); return; }
    printf '%s\n' "$password" | wine "$windows_cli" --folder "$work/$name/windows" set "$@" ||
        { echo "$name: dbsettings-cli.exe failed"; failures=$((failures + 1)); return; }
    # The lock files that saves on Windows keep beside the files hold nothing.
    if diff -r -x '.*.dbsettings.lock' "$work/$name/linux" "$work/$name/windows"; then
        echo "$name: same bytes"
    else
        echo "$name: the files differ"
        failures=$((failures + 1))
    fi
}

suite_folder() {
    suite_file "[Ini]" "Bin=1" >"$1/dbsettings.ini"
    suite_file "; nastavení sady" "[Tisk]" "Tiskárna=Účetní" "[Databáze]" "Host=db.example" \
        "User=účetní" "Database=sklad" "MaxSegmentSQL=\$20000" "MinZip=99999999" "[Jiné]" \
        "Host=jiný" >"$1/DB.ini"
}
czech_folder() {
    suite_file "[Ini]" "Sekce=Účty" "Adresa=účty.ini" "Passw=heslo.dat" >"$1/dbsettings.ini"
    suite_file "[Účty]" "Host=starý" >"$1/účty.ini"
}
lf_folder() {
    printf '[Ini]\nBin=0\n' >"$1/dbsettings.ini"
    printf '[Databáze]\nHost=a\n' | iconv -f UTF-8 -t CP1250 >"$1/DB.ini"
}
empty_folder() { :; }

case_of each-key suite_folder "" Host=127.0.0.1 user=admin DATABASE=sklad2 MaxSegmentSQL=70000 \
    minzip='$30000'
case_of czech-letters czech_folder "heslo ěščřžýáíé" --password-stdin Host=server-Žďár \
    "User=Řehoř Čížek" Database=účetnictví
case_of sizes-by-the-rule suite_folder "" "MaxSegmentSQL=  0x20000" MinZip=-5
case_of lf-line-ends lf_folder "nové" --password-stdin Host=b Database=d
case_of new-files empty_folder "" Host=nový Database=první
exit $((failures > 0))
