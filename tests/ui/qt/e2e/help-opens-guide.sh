#!/bin/bash
# "Nápověda" of the Qt message window, pressed by real keys in a real X server (Xvfb), opens the
# administrators' guide at the message's section in the system's browser: QDesktopServices hands
# the address to xdg-open, which gives it to the browser of BROWSER, here a stand-in that writes
# it down. The guide beside the program, the guide in share/doc beside its bin folder, and no
# guide, where the window's note "Nápověda k tomuto hlášení není k dispozici." answers instead.
#   help-opens-guide.sh SHOW_PROGRAM GUIDE
set -euo pipefail
program=$1 guide=$2
work=$(mktemp -d /tmp/dbsettings-help-XXXXXX)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The stand-in browser, and no desktop's own handlers of files: xdg-open uses BROWSER then.
cat >"$work/browser" <<SH
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
SH
chmod +x "$work/browser"
mkdir "$work/empty"
export BROWSER=$work/browser QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP= XDG_DATA_HOME=$work/empty \
    XDG_DATA_DIRS=$work/empty XDG_CONFIG_HOME=$work/empty XDG_CONFIG_DIRS=$work/empty

# Waits for a visible window of the name and gives it the focus, as a window manager would.
focus() {
    local window=
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || return 1
    xdotool windowfocus --sync "$window"
}
# Waits for the file to hold a line.
wait_for() {
    for _ in $(seq 1 100); do
        [[ -s $1 ]] && return 0
        sleep 0.1
    done
    return 1
}

# press_help FOLDER: the message of the program copied there, Alt+N ("&Nápověda"), then Enter
# on the focused OK once the help has answered.
press_help() {
    cp "$program" "$1/show-help-message"
    rm -f "$work/opened"
    "$1/show-help-message" &
    app=$!
    focus Chyba || { fail "no message window"; return 1; }
    xdotool key alt+n
}
end_message() {
    focus Chyba && xdotool key Return
    wait "$app" || fail "the message window ended with $?"
}

# case FOLDER GUIDE_AT: the guide lies at GUIDE_AT; the browser gets its address and section.
case_opens() {
    mkdir -p "$1" "$(dirname "$2")"
    cp "$guide" "$2"
    press_help "$1" || return 0
    wait_for "$work/opened" || fail "$2: the browser was not started"
    local expected="file://$2#test-pripojeni"
    [[ $(cat "$work/opened" 2>/dev/null) == "$expected" ]] ||
        fail "$2: the browser got \"$(cat "$work/opened" 2>/dev/null)\", not \"$expected\""
    end_message
}
case_opens "$work/suite" "$work/suite/dbsettings-navod.html"
case_opens "$work/usr/bin" "$work/usr/share/doc/dbsettings/dbsettings-navod.html"

# Without the guide the note answers (the localised dialog "Informace"); the message stays.
mkdir "$work/bare"
if press_help "$work/bare"; then
    if focus Informace; then
        xdotool key Return
    else
        fail "no note without the guide"
    fi
    [[ ! -e $work/opened ]] || fail "a browser was started without the guide"
    end_message
fi

((failures == 0)) || exit 1
echo passed
