#!/bin/bash
# dbsettings.exe opens while another program (a backup program or a virus scanner, here the
# suite's stand-in) keeps one of its files open with no sharing at all; the hold ends, then a
# new host typed into the first field, OK and every question and message after it by real key
# presses: every other value must stay as it was (as dbsettings-cli.exe show --json reads
# them), whatever the window said.
#   held-file-keys.sh DBSETTINGS.EXE DBSETTINGS-CLI.EXE STANDIN WORK
# Wine runs with the prefix of WINEPREFIX and the code page of LC_ALL (cs_CZ: 1250).
set -euo pipefail
source "$(dirname "$0")/wine-windows.sh"
program=$1 cli=$2 standin=$3 work=$4
export WINEDEBUG=-all
trap 'kill ${app:-} ${holder:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# The values that show --json prints, without the typed host and the paths.
values_of() {
    LC_ALL=$wine_locale wine "$cli" --folder "$(windows_path "$1")" show --json 2>&1 |
        sed 's/"Host": "[^"]*", //; s/, "ApplicationIni".*//'
}
visible() { xdotool search --onlyvisible --name "$(name_pattern "$1")" >/dev/null 2>&1; }

failures=0
run_case() { # HELD_FILE
    local held=$1 folder=$work/$1 stop=$work/stop
    echo "== $held held open with no sharing as the window opens"
    rm -rf "$folder" "$stop"
    mkdir -p "$folder"
    cp "$program" "$folder/dbsettings.exe"
    to_suite >"$folder/dbsettings.ini" <<'INI'
[Ini]
Sekce=Účty
Bin=1
INI
    to_suite >"$folder/DB.ini" <<'INI'
[Jiné]
Host=zůstane
[Účty]
Host=stary
User=uživatel
Database=sklad
MaxSegmentSQL=131072
MinZip=262144
INI
    echo heslo | LC_ALL=$wine_locale wine "$cli" --folder "$(windows_path "$folder")" set \
        --password-stdin >/dev/null
    local before
    before=$(values_of "$folder")
    # Held for 8 s from before the window opens: longer than a reader waits for its file.
    LC_ALL=$wine_locale wine "$standin" hold "$(windows_path "$folder/$held")" 8 \
        "$(windows_path "$stop")" alone >"$work/holder.out" &
    holder=$!
    for _ in $(seq 1 200); do
        grep -q held "$work/holder.out" && break
        sleep 0.05
    done
    (cd "$folder" && LC_ALL=$wine_locale exec wine "$folder/dbsettings.exe") &
    app=$!
    wait "$holder" || true
    # A new host and OK once; Enter on every question and message, which takes the first button
    # ("&Ano", OK); the settings window shown again after OK is left with Esc.
    local ok=0 name seen
    for _ in $(seq 1 120); do
        kill -0 "$app" 2>/dev/null || break
        seen=0
        for name in Chyba Varování Informace Upozornění; do
            if visible "$name"; then
                echo "   window \"$name\": Enter"
                keys_to "$name" Return || true
                seen=1
                break
            fi
        done
        if ((seen == 0)) && visible "Nastavení databáze"; then
            if ((ok == 0)); then
                echo "   the settings window: a new host, Enter (OK)"
                keys_to "Nastavení databáze" ctrl+a n o v y Return || true
                ok=1
            else
                echo "   the settings window again: Esc"
                keys_to "Nastavení databáze" Escape || true
            fi
        fi
        sleep 0.3
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "FAILED: $held: the program did not end"
        kill "$app" 2>/dev/null || true
        failures=$((failures + 1))
    fi
    wait "$app" 2>/dev/null || true
    local after
    after=$(values_of "$folder")
    if [[ $after != "$before" ]]; then
        echo "FAILED: $held held: other values changed"
        echo "   before: $before"
        echo "   after:  $after"
        failures=$((failures + 1))
    else
        echo "   the other values stayed"
    fi
}

mkdir -p "$work"
run_case DB.ini
run_case dbsettings.ini
run_case DB.dat
if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "passed"
