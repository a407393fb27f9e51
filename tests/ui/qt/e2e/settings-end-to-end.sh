#!/bin/bash
# The built program run as a user runs it: from a program folder of its own, in a real X
# server (Xvfb), driven by keys. It must show the settings of the folder's files, write them
# back after OK and Yes, and start the command of its first argument.
#   settings-end-to-end.sh PROGRAM RECORDER
set -euo pipefail
program=$1
recorder=$2

folder=$(mktemp -d /tmp/dbsettings-e2e-XXXXXX)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
cp "$program" "$folder/dbsettings"

to_suite() { iconv -f UTF-8 -t CP1250 | sed 's/$/\r/'; }
to_suite >"$folder/dbsettings.ini" <<'INI'
[Ini]
Sekce=Účty
INI
to_suite >"$folder/DB.ini" <<'INI'
[Jiné]
Host=zůstane
[Účty]
Host=stary
User=uživatel
Database=sklad
INI

export DBS_LAUNCH_RECORD=$folder/launched.txt
cd /
"$folder/dbsettings" "$recorder /po-uložení" &
app=$!

# Waits for a top-level window whose name matches, gives it the focus and sends it keys.
# The search walks the window tree; a window destroyed during the walk (the previous
# message closing) makes xdotool fail with BadWindow, so a failed search is only retried.
keys_to() {
    local window=
    for _ in $(seq 1 200); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "no window \"$1\""; exit 1; }
    sleep 0.3
    xdotool windowfocus --sync "$window"
    shift
    xdotool key --delay 50 "$@"
}

keys_to "Nastavení databáze" ctrl+a n o v y alt+o
keys_to "Varování" alt+a
keys_to "Informace" Return
for _ in $(seq 1 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "the program did not end after OK"
    exit 1
fi

expected=$(mktemp)
to_suite >"$expected" <<'INI'
[Jiné]
Host=zůstane
[Účty]
Host=novy
User=uživatel
Database=sklad
INI
cmp "$folder/DB.ini" "$expected" || { echo "DB.ini differs:"; od -c "$folder/DB.ini"; exit 1; }
rm -f "$expected"
[[ $(stat -c %s "$folder/DB.dat") == 8 ]] || { echo "DB.dat is not an empty password"; exit 1; }

for _ in $(seq 1 50); do
    [[ -f $DBS_LAUNCH_RECORD ]] && break
    sleep 0.1
done
[[ -f $DBS_LAUNCH_RECORD ]] || { echo "the command was not started"; exit 1; }
sed -n 6p "$DBS_LAUNCH_RECORD" | grep -qx "/po-uložení" ||
    { echo "the command got other arguments:"; cat "$DBS_LAUNCH_RECORD"; exit 1; }
