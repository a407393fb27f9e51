#!/bin/bash
# "&Test připojení" of dbsettings.exe under Wine in a real X server (Xvfb), driven by real key
# presses, with MariaDB Connector/C built for Windows as libmySQL.dll beside it: against the
# private MariaDB server, and against a listener on 127.0.0.1 that accepts and never answers;
# with the 32-bit build of the library beside it, the word on the other bitness, while a
# library planted in the current folder and on PATH stays unloaded.
#   connection-test-keys.sh PROGRAM CLI CLIENT_DLL SERVER_ENV WINE_PREFIX PROBE START_MARKER \
#       OTHER_BITNESS_DLL PLANTED_DLL [BITS]
# PLANTED_DLL: a library that leaves "<its path>.loaded" when it is loaded. BITS: the program's
# bitness, 64 (the default) or 32.
# PROGRAM is dbsettings.exe, CLI dbsettings-cli.exe (writes each case's settings as a roll-out
# does), PROBE dbs_win32_window_probe.exe, START_MARKER a program that writes "<itself>.started".
#
# The program asks for port 3306 of the host, as the suite does. So that it reaches no other
# server there, it runs in a network namespace of its own, where 127.0.0.1:3306 leads to the
# private server's socket or to the silent listener; the X server and Wine's own wineserver
# (a prefix of its own, WINE_PREFIX) start inside that namespace and end with this script.
set -euo pipefail
source "$(dirname "$0")/../../support/private-network.sh"
enter_private_network "$0" "$@"
if [[ -z ${DBS_IN_XVFB:-} ]]; then
    DBS_IN_XVFB=1 exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" "$@"
fi
source "$(dirname "$0")/wine-windows.sh"
program=$1
cli=$2
client_dll=$3
server_env=$4
prefix=$5
probe=$6
start_marker=$7
other_bitness_dll=$8
planted_dll=$9
own_bits=${10:-64}
other_bits=$((own_bits == 64 ? 32 : 64))

read_private_server "$server_env"

work=$(mktemp -d /tmp/dbsettings-win32-test-XXXXXX)
export WINEPREFIX=$prefix WINEDEBUG=-all
listener=""
pids=()
stop_listener() {
    [[ -z $listener ]] || kill "$listener" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
    listener=""
}
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    stop_listener
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
LC_ALL=$wine_locale start_own_wineserver "$work/wineboot.log"
# Wine places and focuses its windows itself: Xvfb has no window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
service_key='HKLM\SYSTEM\CurrentControlSet\Services\MySQL'
wine reg delete "$service_key" /f >/dev/null 2>&1 || true

# Accepts connections and never answers; each accepted one is counted in $work/accepted.
silent_listener() {
    peer silent "$work/accepted"
    listener=$peer_pid
}

# A program folder: the settings written by the command line's set, the program and the client
# library beside it, and the application INI file's waits (seconds) when given.
make_folder() { # DIR LOGIN SECRET DATABASE [WAIT]
    mkdir -p "$1"
    printf '%s\n' "$3" |
        LC_ALL=C.UTF-8 wine "$cli" --folder "$1" set --password-stdin Host=127.0.0.1 "User=$2" \
            "Database=$4" >/dev/null
    if [[ -n ${5:-} ]]; then
        local waits="ConnectTimeout=$5\r\nReadTimeout=$5\r\nWriteTimeout=$5\r"
        sed -i "s/^\[Ini\]\r\$/[Ini]\r\n$waits/" "$1/dbsettings.ini"
    fi
    cp "$program" "$1/dbsettings.exe"
    cp "$client_dll" "$1/libmySQL.dll"
    mkdir -p "$1/before"
    cp "$1"/DB.ini "$1"/DB.dat "$1"/dbsettings.ini "$1/before/"
}

start() { # FOLDER [CURRENT_FOLDER]
    (cd "${2:-$1}" && LC_ALL=$wine_locale exec wine "$1/dbsettings.exe") &
    app=$!
}

# The probe, a Windows program: its lines end in CR LF. (Where a line is awaited while it runs,
# its output is read without this pipe, which holds it back until the end.)
probe() { wine "$probe" "$@" | tr -d '\r'; }

# A caption at the start of the probe's line, as name_pattern matches a window name: a caption
# wholly in ASCII is followed by the tab.
caption_pattern() {
    local pattern
    pattern=$(name_pattern "$1")
    [[ $pattern == *\$ ]] && pattern="${pattern%\$}"$'\t'
    printf '%s' "$pattern"
}

# The line of the visible window whose caption begins with the ASCII pattern; waits for it.
window_line() { # CAPTION
    local line
    for _ in $(seq 1 150); do
        line=$(probe texts 2>/dev/null | grep -a "$(caption_pattern "$1")" | head -1) || true
        [[ -n $line ]] && {
            printf '%s\n' "$line"
            return 0
        }
        sleep 0.1
    done
    echo "no window \"$1\"; the windows:" >&2
    probe texts >&2 2>/dev/null || true
    return 1
}

now_ms() { date +%s%3N; }
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

settings=Nastavení_databáze
settings_caption="Nastavení databáze"
# The test by Enter on the focused "&Test připojení" (six Tabs from the host), the outcome's
# message read and closed with Enter; then once more by Enter alone, as the focus is back on
# the button; then the settings window closed with Esc. Nothing is written.
test_outcome() { # NAME CAPTION EXPECTED_TEXT [CURRENT_FOLDER]
    local name=$1 caption=$2 expected=$3 folder=$work/$1 keys round
    start "$folder" "${4:-}"
    for round in first again; do
        keys=(Return)
        [[ $round == first ]] && keys=(Tab Tab Tab Tab Tab Tab Return)
        keys_to "$settings_caption" "${keys[@]}"
        local line
        line=$(window_line "$caption") || {
            fail "$name ($round): no message \"$caption\""
            return
        }
        if [[ $line != *"$expected"* ]]; then
            fail "$name ($round): the message says: $line"
        else
            echo "$name ($round): $line"
        fi
        keys_to "$caption" Return
    done
    keys_to "$settings_caption" Escape
    wait_end || fail "$name: the settings window did not close"
    local file
    for file in DB.ini DB.dat dbsettings.ini; do
        cmp -s "$folder/before/$file" "$folder/$file" || fail "$name: $file changed"
    done
}

ok="Připojení proběhlo v pořádku..."
failure="Při pokusu o připojení k databázi došlo k chybě..."

relay_to_private_server
listener=$relay
make_folder "$work/right-password" "$user" "$password" "$database"
test_outcome right-password Informace "$ok"
make_folder "$work/wrong-password" "$user" "spatne" "$database"
test_outcome wrong-password Chyba "$failure\\nAccess denied for user '$user'@'localhost'"
make_folder "$work/czech-names" "$czech_user" "$czech_password" "$czech_database"
test_outcome czech-names Informace "$ok"
# The library of the other bitness beside the program, started in a folder that holds a
# libmySQL.dll of the program's own bitness, with another such folder on PATH.
make_folder "$work/other-bitness" "$user" "$password" "$database"
cp "$other_bitness_dll" "$work/other-bitness/libmySQL.dll"
mkdir -p "$work/planted-current" "$work/planted-path"
cp "$planted_dll" "$work/planted-current/libmySQL.dll"
cp "$planted_dll" "$work/planted-path/libmySQL.dll"
WINEPATH=$(wine winepath -w "$work/planted-path" | tr -d '\r') \
    test_outcome other-bitness Chyba "$failure\\nDynamická knihovna LIBMYSQL.DLL ve složce \
programu je ${other_bits}bitová, ale tento program je ${own_bits}bitový a může použít jen \
${own_bits}bitovou knihovnu.\\nNainstalujte ${other_bits}bitovou verzi programu: balíček \
dbsettings-" "$work/planted-current"
loaded=$(find "$work" -name '*.loaded')
[[ -z $loaded ]] || fail "other-bitness: a planted library was loaded: $loaded"
stop_listener

# A host that accepts and never answers, with waits of 3 s in the application INI file: the
# error comes after the first attempt's bound, and no local server is installed to retry with.
# Meanwhile the window thread answers its messages.
silent_listener
make_folder "$work/silent" "$user" "$password" "$database" 3
start "$work/silent"
keys_to "$settings_caption" alt+t
pressed=$(now_ms)
window_line SQL >/dev/null
# Close requests, as from the close boxes, change nothing while the test runs. The probes run
# at once: each is a Wine process, whose start takes most of a second where Wine is emulated,
# and the attempt lasts 3 s.
probe close "Nastaven" >/dev/null &
close_settings=$!
probe close SQL >/dev/null &
close_progress=$!
answers=$(probe answers SQL 1.5) || answers="no answer"
wait "$close_settings" || fail "silent: no settings window to ask"
wait "$close_progress" || fail "silent: no progress window to ask"
echo "silent: while the attempt waits, $answers"
line=$(window_line Chyba) || line=""
took=$(($(now_ms) - pressed))
echo "silent: the error after $took ms: $line"
[[ $line == *"$failure\\nServer neodpověděl v časovém limitu"* ]] ||
    fail "silent: the message says: $line"
# The first attempt waits for the server's greeting up to the connection bound, 3 s; finding
# the message window takes a moment more.
((took >= 2700 && took < 6000)) || fail "silent: the error came after $took ms"
longest=$(sed -n 's/.*the longest after \([0-9]*\) ms/\1/p' <<<"$answers")
[[ -n $longest ]] && ((longest < 200)) || fail "silent: the window thread did not answer in time"
keys_to Chyba Return
keys_to "$settings_caption" Escape
wait_end || fail "silent: the settings window did not close"
stop_listener

# A local server that the first failed attempt starts (the service "MySQL" of this Wine
# prefix); the retry finds a host that never answers, with waits of 120 s. "&Storno" ends it:
# Enter on the focused button, then "&Ano".
server_exe="$prefix/drive_c/mysql/bin/mysqld.exe"
mkdir -p "$(dirname "$server_exe")"
cp "$start_marker" "$server_exe"
rm -f "$server_exe.started"
wine reg add "$service_key" /v ImagePath /d 'C:\mysql\bin\mysqld.exe' /f >/dev/null 2>&1
make_folder "$work/storno" "$user" "$password" "$database" 120
start "$work/storno"
keys_to "$settings_caption" alt+t
for _ in $(seq 1 200); do
    [[ -e $server_exe.started ]] && break
    sleep 0.05
done
[[ -e $server_exe.started ]] || fail "storno: the local server was not started"
silent_listener
for _ in $(seq 1 300); do
    [[ -s $work/accepted ]] && break
    sleep 0.1
done
[[ -s $work/accepted ]] || fail "storno: the retry did not reach the listener"
answers=$(probe answers SQL 1) || answers="no answer"
echo "storno: while the retry waits, $answers"
# The question: timed from the moment the probe is ready, just before the key.
focus_window SQL >/dev/null
wine "$probe" appears Varov 10 >"$work/question" &
timer=$!
until grep -q ready "$work/question"; do sleep 0.01; done
xdotool key Return
wait "$timer" || fail "storno: no question"
asked=$(tail -1 "$work/question" | tr -d '\r')
echo "storno: the question $asked ms after Enter on \"Storno\" (the key's way through X included)"
# The test ends: timed from the question's end to the progress window's end.
focus_window Varování >/dev/null
probe gone-after Varov SQL 10 >"$work/stopped" &
timer=$!
sleep 1
xdotool key alt+a
wait "$timer" || fail "storno: the progress window stayed"
stopped=$(cat "$work/stopped")
echo "storno: the test stopped $stopped ms after \"Ano\""
((stopped < 200)) || fail "storno: the test took $stopped ms to stop"
line=$(window_line Chyba) || line=""
[[ $line == *"$failure\\nUživatel stornoval..."* ]] || fail "storno: the message says: $line"
keys_to Chyba Return
keys_to "$settings_caption" Escape
# The given-up attempt still waits for the host on the client library's thread, and the
# program ends once it lets go: the window closes at once.
[[ $(probe gone-after Nastaven Nastaven 10) -ge 0 ]] || fail "storno: the settings window stayed"
stop_listener
wait_end || fail "storno: the program did not end once the host let go"
wine reg delete "$service_key" /f >/dev/null 2>&1 || true

exit $((failures > 0))
