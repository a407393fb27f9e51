#!/bin/bash
# dbsettings.exe under Wine in a real X server (Xvfb), driven by real key presses, beside the
# Linux dbsettings driven by the same keys: the files that both leave must be the same, byte
# for byte. Each case starts from the same program folder.
#   settings-keys.sh LINUX_PROGRAM WINDOWS_PROGRAM
# Wine runs with the prefix of WINEPREFIX and the code page of LC_ALL (cs_CZ: 1250).
set -euo pipefail
source "$(dirname "$0")/wine-windows.sh"
linux_program=$1
windows_program=$2
if [[ ! -x $linux_program ]]; then
    # The Windows tree alone, as the README builds it: nothing to compare with.
    echo "SKIP: no Linux dbsettings at $linux_program to compare with (-DDBS_LINUX_PROGRAM=...)"
    exit 77
fi

work=$(mktemp -d /tmp/dbsettings-win32-keys-XXXXXX)
trap 'kill ${app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# A program folder: the settings files, and the program.
# The case's name chooses a variant: "line-break" puts a lone carriage return into the host,
# "test-button" puts the client library's file beside the program.
make_folder() { # DIR PROGRAM NAME CASE
    mkdir -p "$1"
    cp "$2" "$1/$3"
    to_suite >"$1/dbsettings.ini" <<'INI'
[Ini]
Sekce=Účty
INI
    local host=stary
    [[ $4 == line-break ]] && host=$'sta\rry'
    # A file that exists and cannot be read: a directory in its place (also for root).
    if [[ $4 == unreadable-app-ini ]]; then
        rm "$1/dbsettings.ini"
        mkdir "$1/dbsettings.ini"
    fi
    if [[ $4 == unreadable-db-ini ]]; then
        mkdir "$1/DB.ini"
        return
    fi
    to_suite >"$1/DB.ini" <<INI
[Jiné]
Host=zůstane
[Účty]
Host=$host
User=uživatel
Database=sklad
INI
    if [[ $4 == test-button ]]; then
        : >"$1/libmySQL.dll"
        : >"$1/libmysqlclient.so"
    fi
}

start() { # FOLDER PROGRAM
    if [[ $2 == *.exe ]]; then
        (cd "$1" && LC_ALL=$wine_locale exec wine "$1/$(basename "$2")") &
    else
        (cd / && QT_QPA_PLATFORM=xcb exec "$1/$(basename "$2")") &
    fi
    app=$!
}

# The cases: a name and the steps, "WINDOW KEY..." each; "END" waits for the program's end.
# What a case must leave: "same" the files of the Linux program after the same keys,
# "unchanged" the files as they were.
run_case() { # NAME EXPECT STEP...
    local name=$1 expect=$2
    shift 2
    echo "== $name"
    local linux=$work/$name/linux windows=$work/$name/windows
    make_folder "$linux" "$linux_program" dbsettings "$name"
    make_folder "$windows" "$windows_program" dbsettings.exe "$name"
    local before=$work/$name/before
    make_folder "$before" "$linux_program" dbsettings "$name"
    local folders=("$windows")
    [[ $expect == same ]] && folders+=("$linux")
    for folder in "${folders[@]}"; do
        local program=$folder/dbsettings
        [[ -f $folder/dbsettings.exe ]] && program=$folder/dbsettings.exe
        start "$folder" "$program"
        local step
        for step in "$@"; do
            if [[ $step == END ]]; then
                wait_end
            else
                local -a words
                read -r -a words <<<"$step"
                keys_to "${words[0]//_/ }" "${words[@]:1}"
            fi
        done
    done
    local reference=$before
    [[ $expect == same ]] && reference=$linux
    local file
    for file in dbsettings.ini DB.ini DB.dat; do
        [[ ! -e $reference/$file && ! -e $windows/$file ]] && continue # neither wrote it
        if [[ -d $reference/$file || -d $windows/$file ]]; then
            # A directory in place of a file stays one.
            [[ -d $reference/$file && -d $windows/$file ]] && continue
            echo "$name: $file is a directory in only one of the folders"
            return 1
        fi
        if ! cmp -s "$reference/$file" "$windows/$file"; then
            echo "$name: $file differs from the $expect files"
            od -c "$reference/$file" 2>/dev/null | head -20
            od -c "$windows/$file" 2>/dev/null | head -20
            return 1
        fi
    done
}

settings=Nastavení_databáze
# Enter in an edit is OK; the question's first button, "&Ano", has the focus.
run_case round-trip same "$settings Return" "Varování Return" "Informace Return" END
# Edits by access keys, Tab and typing, OK by its access key, Yes by its access key.
run_case edits same "$settings ctrl+a n o v y Tab Tab ctrl+a h e s l o alt+n ctrl+a d a l" \
    "$settings alt+o" "Varování alt+a" "Informace Return" END
# Storno, Esc, the focused Storno, and "&Ne" write nothing.
run_case escape unchanged "$settings ctrl+a x Escape" END
run_case storno-access-key unchanged "$settings ctrl+a x alt+s" END
run_case enter-on-storno unchanged "$settings Tab Tab Tab Tab Tab Return" END
run_case enter-on-ok-then-no unchanged "$settings Tab Tab Tab Tab Return" "Varování alt+n" \
    "$settings Escape" END
# A blank name stops before the question.
run_case blank-name unchanged "$settings alt+n ctrl+a space space Return" "Chyba Return" \
    "$settings Escape" END
# A line break in a field stops before the question.
run_case line-break unchanged "$settings Return" "Chyba Return" "$settings Escape" END
# Enter on the focused "&Test připojení": the client library's file beside the program is
# empty, so the test ends in an error message at once.
run_case test-button unchanged "$settings Tab Tab Tab Tab Tab Tab Return" "Chyba Return" \
    "$settings Escape" END
# A database INI file that cannot be read: its error first; the focus is on the password, the
# first field that may be edited; OK writes the other files and leaves it alone.
run_case unreadable-db-ini same "Chyba Return" "$settings ctrl+a n o v e Return" \
    "Varování Return" "Informace Return" END
# Without the application INI file nothing may be saved: OK is disabled, Enter on the focused
# Storno closes the window.
run_case unreadable-app-ini unchanged "Chyba Return" "$settings Return" END
echo "all cases passed"
