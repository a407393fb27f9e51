# Sourced by the scripts that drive the Win32 windows under Wine in Xvfb: the locale, the suite's
# text files, and finding a window and sending it keys.

# Wine runs in the locale of LC_ALL (its code page); the scripts and xdotool, which reads
# window names in the locale's encoding, in UTF-8.
wine_locale=${LC_ALL:-C.UTF-8}
export LC_ALL=C.UTF-8

# Standard input in UTF-8 as a file of the suite: Windows-1250, CR LF.
to_suite() { iconv -f UTF-8 -t CP1250 | sed 's/$/\r/'; }

# A pattern of a window name. X names windows in Latin-1 (WM_NAME) or in the locale of the
# program (Wine's may hold no Czech letter), so a name is matched by its part up to its first
# letter outside ASCII; a name wholly in ASCII is matched whole.
name_pattern() {
    local ascii=${1%%[^ -~]*}
    if [[ $ascii == "$1" ]]; then printf '^%s$' "$1"; else printf '^%s' "$ascii"; fi
}

# Waits for a visible window of the name and gives it the focus; prints its id. A window
# destroyed during the search (a message closing) makes xdotool fail with BadWindow, so a
# failed search is only retried.
focus_window() {
    local window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name "$(name_pattern "$1")" 2>/dev/null |
            head -1) || true
        [[ -n $window ]] && break
        sleep 0.1
    done
    if [[ -z $window ]]; then
        echo "no window \"$1\"; the visible windows:" >&2
        local shown
        for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            xdotool getwindowname "$shown" >&2 2>/dev/null || true
        done
        return 1
    fi
    sleep 0.5
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    echo "$window"
}

# Sends keys to the window of the name.
keys_to() {
    focus_window "$1" >/dev/null
    shift
    xdotool key --delay 80 "$@"
}

# Waits until the process $app has ended.
wait_end() {
    for _ in $(seq 1 100); do
        kill -0 "$app" 2>/dev/null || return 0
        sleep 0.1
    done
    echo "the program did not end"
    return 1
}
