#!/bin/bash
# "Nápověda" of the Win32 message window under Wine, pressed by real keys in Xvfb, opens the
# administrators' guide beside the program at the message's section: ShellExecuteW starts the
# program that the registry names for web addresses, here a stand-in that writes its arguments
# down. Without the guide the window's note "Nápověda k tomuto hlášení není k dispozici." answers.
#   help-opens-guide.sh SHOW_EXE STANDIN_EXE GUIDE   (WINEPREFIX: the test's own)
set -euo pipefail
source "$(dirname "$0")/wine-windows.sh"
show=$1 standin=$2 guide=$3
work=$(mktemp -d /tmp/dbsettings-win32-help-XXXXXX)
trap 'kill ${app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Wine draws and focuses the windows itself; web addresses go to the stand-in.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
cp "$standin" "$work/browser.exe"
wine reg add 'HKLM\Software\Classes\http\shell\open\command' /ve \
    /d "\"$(winepath -w "$work/browser.exe")\" \"%1\"" /f >/dev/null
export DBS_OPENED=$work/opened

# press_help FOLDER: the message of the program copied there, and Alt+N ("&Nápověda").
press_help() {
    mkdir -p "$1"
    cp "$show" "$1/show.exe"
    rm -f "$DBS_OPENED"
    LC_ALL=$wine_locale wine "$1/show.exe" help &
    app=$!
    keys_to Chyba alt+n || { fail "no message window"; return 1; }
}
# OK by its access key, once a click into the window (its icon) has brought the keyboard back,
# as a user coming back from the browser does: under Wine the start of the browser takes it.
end_message() {
    local window
    window=$(focus_window Chyba) || return 0
    xdotool mousemove --window "$window" 30 40 click 1
    sleep 0.3
    xdotool key alt+o
    wait_end || fail "the message window stayed"
}

cp "$guide" "$work/dbsettings-navod.html"
mkdir "$work/suite"
mv "$work/dbsettings-navod.html" "$work/suite/"
if press_help "$work/suite"; then
    for _ in $(seq 1 100); do
        [[ -s $DBS_OPENED ]] && break
        sleep 0.1
    done
    expected="file:///$(winepath -w "$work/suite/dbsettings-navod.html" | tr '\\' /)#test-pripojeni"
    [[ $(cat "$DBS_OPENED" 2>/dev/null) == "$expected" ]] ||
        fail "the browser got \"$(cat "$DBS_OPENED" 2>/dev/null)\", not \"$expected\""
    end_message
fi

if press_help "$work/bare"; then
    keys_to Informace Return || fail "no note without the guide"
    [[ ! -e $DBS_OPENED ]] || fail "a browser was started without the guide"
    end_message
fi

((failures == 0)) || exit 1
echo passed
