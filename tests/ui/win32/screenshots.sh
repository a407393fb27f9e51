#!/bin/bash
# Screenshots of the Win32 windows under Wine in a real X server, as PNG files in OUT: the
# settings window, the message window with each icon, the localised dialog.
#   screenshots.sh OUT DBSETTINGS_EXE SHOW_EXE
set -euo pipefail
# Wine runs in the locale of LC_ALL (its code page); the script itself and xdotool, which reads
# window names in the locale's encoding, in UTF-8.
wine_locale=${LC_ALL:-C.UTF-8}
export LC_ALL=C.UTF-8
# A pattern of a window name. X names windows in Latin-1 (WM_NAME) or in the locale of the
# program (Wine's may hold no Czech letter), so a name is matched by its part up to its first
# letter outside ASCII; a name wholly in ASCII is matched whole.
name_pattern() {
    local ascii=${1%%[^ -~]*}
    if [[ $ascii == "$1" ]]; then printf '^%s$' "$1"; else printf '^%s' "$ascii"; fi
}
out=$1
program=$2
show=$3
mkdir -p "$out"
folder=$(mktemp -d /tmp/dbsettings-win32-shots-XXXXXX)
trap 'kill ${app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$folder"' EXIT

to_suite() { iconv -f UTF-8 -t CP1250 | sed 's/$/\r/'; }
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
    local window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name "$(name_pattern "$1")" 2>/dev/null |
            head -1) || true
        [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "no window \"$1\""; return 1; }
    sleep 1
    import -window "$window" "$out/$2"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key Escape
    for _ in $(seq 1 100); do
        kill -0 "$app" 2>/dev/null || return 0
        sleep 0.1
    done
    echo "\"$1\" did not close on Esc"
    return 1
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
LC_ALL=$wine_locale wine "$show" dialog &
app=$!
shoot Varování localized-dialog.png
ls "$out"
