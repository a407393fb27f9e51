#!/bin/bash
# Screenshots of the Win32 windows under Wine in a real X server, as PNG files in OUT: the
# settings window, the message window with each icon and with all nine buttons, the localised
# dialog, the progress window.
#   screenshots.sh OUT DBSETTINGS_EXE SHOW_EXE
set -euo pipefail
source "$(dirname "$0")/wine-windows.sh"
out=$1
program=$2
show=$3
mkdir -p "$out"
folder=$(mktemp -d /tmp/dbsettings-win32-shots-XXXXXX)
trap 'kill ${app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$folder"' EXIT

cp "$program" "$folder/dbsettings.exe"
to_suite >"$folder/dbsettings.ini" <<'INI'
[Ini]
Sekce=Účty
Bin=1
INI
to_suite >"$folder/DB.ini" <<'INI'
[Účty]
Host=server.firma.local
User=účetní
Database=sklad
MaxSegmentSQL=131072
INI
: >"$folder/libmySQL.dll"

# Waits for the window, photographs it with its frame, and closes it with Esc.
shoot() { # NAME PNG
    local window
    window=$(focus_window "$1")
    sleep 1
    import -window "$window" "$out/$2"
    xdotool key Escape
    wait_end
}

(cd "$folder" && LC_ALL=$wine_locale exec wine "$folder/dbsettings.exe") &
app=$!
shoot "Nastavení databáze" settings-window.png
names=(Varování Chyba Informace Potvrzení)
for kind in 0 1 2 3; do
    LC_ALL=$wine_locale wine "$show" message "$kind" &
    app=$!
    shoot "${names[$kind]}" "message-kind-$kind.png"
done
LC_ALL=$wine_locale wine "$show" buttons &
app=$!
shoot Potvrzení message-all-buttons.png
LC_ALL=$wine_locale wine "$show" dialog &
app=$!
shoot Varování localized-dialog.png
# The progress window ends by its own "&Storno", which has the focus, and "&Ano".
LC_ALL=$wine_locale wine "$show" progress &
app=$!
window=$(focus_window SQL)
sleep 1
import -window "$window" "$out/progress-window.png"
xdotool key Return
keys_to Varování alt+a
wait_end
ls "$out"
