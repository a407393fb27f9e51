# Shared by the package tests (sourced): a suite's folder that already holds the three settings
# files, the check that they are still the same bytes, and a Wine prefix of the test's own.

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# le32 N...: each number as 4 bytes, little endian.
le32() {
    local n
    for n in "$@"; do
        printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)) \
            $((n >> 16 & 255)) $((n >> 24 & 255)))"
    done
}

# suite_files FOLDER KEPT: the settings files of a suite in FOLDER, a copy of them in KEPT.
# Windows-1250 text with CRLF ends, and the password file of "Heslo" with the key 1000.
suite_files() {
    local folder=$1 kept=$2
    mkdir -p "$folder" "$kept"
    printf '%s\r\n' "[Ini]" "Adresa=DB.ini" "Passw=DB.dat" "Sekce=Databáze" "Bin=1" |
        iconv -f UTF-8 -t CP1250 >"$kept/dbsettings.ini"
    printf '%s\r\n' "; nastavení sady" "[Databáze]" "Host=db.firma.local" "User=účetní" \
        "Database=sklad" "MaxSegmentSQL=\$20000" "[Jiné]" "Host=jiný" |
        iconv -f UTF-8 -t CP1250 >"$kept/DB.ini"
    le32 1000 1005 $((72 + 1000)) $((101 + 2000)) $((115 + 3000)) $((108 + 4000)) \
        $((111 + 5000)) >"$kept/DB.dat"
    cp -p "$kept/dbsettings.ini" "$kept/DB.ini" "$kept/DB.dat" "$folder/"
}

# settings_unchanged FOLDER KEPT WHEN
settings_unchanged() {
    local folder=$1 kept=$2 when=$3 name
    for name in dbsettings.ini DB.ini DB.dat; do
        cmp -s "$kept/$name" "$folder/$name" || fail "$when: $name is not the same bytes"
    done
}

# "${wine[@]}" PROGRAM...: a Windows program under Wine (nothing for a Linux program). Wine
# takes its ANSI code page from the locale: 1250, as on the suite's Czech Windows. Only Wine
# gets that locale, which the machine need not have.
wine=()
[[ -n ${DBS_WINE:-} ]] && wine=(env LC_ALL=cs_CZ.UTF-8 "$DBS_WINE")

# use_wine_prefix FOLDER: Wine runs in a prefix of the test's own there, a copy of the run's
# template prefix (DBS_WINE_TEMPLATE, wine-template.sh), silently, without offering Mono and
# Gecko. The prefix's wineserver stays for the whole test, rather than starting again with
# each program (seconds each), and ends with it.
use_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    cp -a "$DBS_WINE_TEMPLATE" "$WINEPREFIX"
    trap 'wineserver -k 2>/dev/null || true' EXIT
    wineserver -p
}

# finish WORK: the verdict; a passed test removes its work folder.
finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed; the work folder stays: $1"
        exit 1
    fi
    wineserver -k 2>/dev/null || true
    rm -rf "$1"
    echo "passed"
}
