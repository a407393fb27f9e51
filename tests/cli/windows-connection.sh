#!/bin/bash
# dbsettings-cli.exe test under Wine, with MariaDB Connector/C built for Windows as libmySQL.dll
# beside it, against the private MariaDB server: the settings are written by the program's own
# set, as a roll-out does, and the test must give the window's texts and exit codes.
#   windows-connection.sh WINDOWS_CLI SERVER_ENV WINE_PREFIX
#
# The program asks for port 3306 of the host in its settings, as the suite does. So that it can
# reach no other server there, it runs in a network namespace of its own, where 127.0.0.1:3306
# leads to the private server's socket, or to a stand-in that never speaks or speaks another
# protocol, and names are asked of a stand-in name server on loopback. Wine makes a program's sockets in its wineserver: the
# program gets a Wine prefix of its own (WINE_PREFIX, made on the first run and kept), whose
# wineserver starts inside that namespace and ends with this script.
set -euo pipefail
cli=$1
server_env=$2
prefix=$3

source "$(dirname "$0")/../support/private-network.sh"
enter_private_network "$0" "$@"
read_private_server "$server_env"

work=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all
relay=""
pids=()
cleanup() {
    [[ -z $relay ]] || kill "$relay" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
resolve_through_loopback "$work"
start_own_wineserver "$work/wineboot.log"

failure="Při pokusu o připojení k databázi došlo k chybě..."
failures=0
# crlf_lines VARIABLE TEXT: the lines of TEXT as a Windows program writes them.
crlf_lines() {
    printf -v "$1" '%s' ""
    [[ -z $2 ]] || printf -v "$1" '%s\r\n' "${2//$'\n'/$'\r\n'}"
}
# case NAME USER PASSWORD DATABASE EXIT STDOUT STDERR: writes the settings with set, then runs
# test, whose exit code, standard output and standard error must be EXIT, STDOUT and STDERR
# (lines; a * stands for the system's own words, the server's version and the like). The
# variables host (127.0.0.1 unless set) and bound (the connection's bound in seconds, 10 unless
# set) may be given before it.
case_of() {
    local name=$1 login=$2 secret=$3 db=$4 exit_expected=$5 out_pattern err_pattern
    crlf_lines out_pattern "$6"
    crlf_lines err_pattern "$7"
    local folder="$work/$name" code=0
    mkdir -p "$folder"
    printf '%s\n' "$secret" |
        wine "$cli" --folder "$folder" set --password-stdin "Host=${host:-127.0.0.1}" \
            "User=$login" "Database=$db" >/dev/null ||
        { echo "$name: set failed"; failures=$((failures + 1)); return; }
    sed -i 's/^\[Ini\]\r$/&\nConnectTimeout='"${bound:-10}"'\r/' "$folder/dbsettings.ini"
    local start=$SECONDS
    wine "$cli" --folder "$folder" test >"$folder/out" 2>"$folder/err" || code=$?
    local seconds=$((SECONDS - start))
    # Read whole, with the line ends.
    local out err
    out=$(cat "$folder/out" && echo .) && out=${out%.}
    err=$(cat "$folder/err" && echo .) && err=${err%.}
    # shellcheck disable=SC2053
    if [[ $code -ne $exit_expected || $out != $out_pattern || $err != $err_pattern ]]; then
        echo "$name: exit $code (expected $exit_expected) in $seconds s"
        echo "  standard output (\\r shown as <CR>):"; sed "s/\r/<CR>/g" "$folder/out"
        echo "  standard error:"; sed "s/\r/<CR>/g" "$folder/err"
        failures=$((failures + 1))
        return
    fi
    echo "$name: exit $code in $seconds s, ${out:-$err}"
    # Within the connection's bound, with a few seconds for Wine to start and end. Not asked of
    # the 32-bit programs in the i386 root (DBS_WIN32_ROOT): there under qemu a case's time
    # varies by several seconds from run to run (a silent port 5 s, then 10.5 s, with a bound
    # of 3 s), with the same answers.
    if [[ -z ${DBS_WIN32_ROOT:-} ]] && ((seconds > ${bound:-10} + 5)); then
        echo "$name: took $seconds s, beyond the bound of ${bound:-10} s"
        failures=$((failures + 1))
    fi
}

# Under the suite's sentence: the server's version, no encryption, the address used.
ok="Připojení proběhlo v pořádku...

Server: *-MariaDB*
Šifrování: žádné (spojení není šifrované)
Adresa: 127.0.0.1 via TCP/IP"
# Nothing listens on 3306 in this namespace yet: the step, and that no local server is installed
# in this prefix.
case_of nobody-at-the-port "$user" "$password" "$database" 1 "" "$failure
Can't connect to server on '127.0.0.1'*

Na serveru \"127.0.0.1\" na portu 3306 nikdo nenaslouchá*

Místní SQL server se nespouštěl: na tomto počítači není nainstalovaný."
# What sits on 3306 is found by the program's own look at the port, within the bound; someone
# answered, so no local server is started.
peer silent
bound=3 case_of silent-port "$user" "$password" "$database" 1 "" "$failure
*

Spojení se serverem \"127.0.0.1\" se navázalo, ale server neposlal úvodní zprávu SQL serveru*"
kill "$peer_pid"
wait "$peer_pid" 2>/dev/null || true
peer http
case_of another-protocol "$user" "$password" "$database" 1 "" "$failure
*

Na portu 3306 serveru \"127.0.0.1\" odpovídá jiný program než SQL server (poslal \"HTTP/1.1 400 Bad Request\")*"
kill "$peer_pid"
wait "$peer_pid" 2>/dev/null || true
# A name is looked up with the bound of the program's own, also when no name server answers.
name_server nxdomain
host=db.invalid case_of name-not-found "$user" "$password" "$database" 1 "" "$failure
Název serveru \"db.invalid\" neexistuje: jmenný server (DNS) ho nezná*"
kill "$name_pid"
wait "$name_pid" 2>/dev/null || true
name_server silent
host=db.invalid bound=3 case_of name-server-silent "$user" "$password" "$database" 1 "" "$failure
Jmenný server (DNS) neodpověděl v časovém limitu, takže název serveru \"db.invalid\"*"
kill "$name_pid"
wait "$name_pid" 2>/dev/null || true
relay_to_private_server
case_of right-password "$user" "$password" "$database" 0 "$ok" ""
case_of wrong-password "$user" "spatne" "$database" 1 "" "$failure
Access denied for user '$user'@'localhost' (using password: YES)

Server odmítl přihlášení: takový uživatel neexistuje, nebo je špatné heslo*"
case_of czech-names "$czech_user" "$czech_password" "$czech_database" 0 "$ok" ""

# The settings hold the names in Windows-1250, and the server took them so at the login.
expected_user=$(printf 'User=%s\r' "$czech_user" | iconv -f UTF-8 -t CP1250)
if ! grep -qaxF "$expected_user" "$work/czech-names/DB.ini"; then
    echo "czech-names: DB.ini does not hold the user in Windows-1250"
    failures=$((failures + 1))
fi
exit $((failures > 0))
