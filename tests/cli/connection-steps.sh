#!/bin/bash
# dbsettings-cli test --json against what an administrator meets on port 3306 of 127.0.0.1: a
# private MariaDB server in a network namespace of this script's own (so that port 3306 is
# free and nothing else can be reached), a port that accepts and never speaks, another protocol,
# a name server stub on loopback that answers NXDOMAIN or never answers, and a local server that
# takes 5 s to come up. Each case's step, exit code and time go to the table in the output.
#
#   connection-steps.sh CLI [TABLE [text]]
#
# With "text" the cases are only measured: the table holds the second line of each answer
# (what follows the suite's first line), for a program without --json.
set -euo pipefail
cli=$(realpath "$1")
table=${2:-}
text_only=${3:-}
if [[ -z ${DBS_PRIVATE_NETWORK:-} ]]; then
    [[ $(id -u) -eq 0 ]] || { echo "a network namespace of its own needs root: not run"; exit 77; }
    DBS_PRIVATE_NETWORK=1 exec unshare --net --mount "$0" "$@"
fi
ip link set lo up

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -f $work/srv/p.pid ]]; then kill "$(cat "$work/srv/p.pid")" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/stand-in-peers.sh"
resolve_through_loopback "$work"

srv=$work/srv
mkdir -p "$srv"
mariadb-install-db --no-defaults --user=root --datadir="$srv/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$work/install.log" 2>&1
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$srv/key.pem" -out "$srv/cert.pem" -days 2 \
    -subj /CN=localhost >/dev/null 2>&1
server_command="mariadbd --no-defaults --user=root --datadir=$srv/data --socket=$srv/s.sock \
--port=3306 --bind-address=127.0.0.1 --pid-file=$srv/p.pid --log-error=$srv/err.log \
--innodb-buffer-pool-size=32M --skip-log-bin --ssl-cert=$srv/cert.pem --ssl-key=$srv/key.pem \
--max-password-errors=3 --skip-name-resolve"
sql() { mariadb --no-defaults --socket="$srv/s.sock" -uroot -e "$1"; }
start_server() {
    # shellcheck disable=SC2086 # the command's words
    setsid $server_command </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 200); do
        mariadb-admin --no-defaults --socket="$srv/s.sock" -uroot ping >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    cat "$srv/err.log"
    exit 1
}
stop_server() {
    kill "$(cat "$srv/p.pid")"
    while [[ -e $srv/p.pid ]]; do sleep 0.05; done
}
start_server
sql "CREATE DATABASE db; CREATE DATABASE other;
CREATE USER u@'127.0.0.1' IDENTIFIED BY 'Heslo-1'; GRANT ALL ON db.* TO u@'127.0.0.1';
CREATE USER x@'127.0.0.1' IDENTIFIED BY 'Heslo-1' PASSWORD EXPIRE; GRANT ALL ON db.* TO x@'127.0.0.1';
INSTALL SONAME 'auth_ed25519';
CREATE USER e@'127.0.0.1' IDENTIFIED VIA ed25519 USING PASSWORD('Heslo-1');
GRANT ALL ON db.* TO e@'127.0.0.1';
CREATE USER a@'127.0.0.1' IDENTIFIED BY 'Heslo-1'; GRANT ALL ON *.* TO a@'127.0.0.1';"

folder=$work/suite
mkdir -p "$folder" "$work/root/lib/systemd/system" "$work/root/usr/sbin"
# The local server as a unit of the test's own root: its program waits 5 s before it starts the
# server. A start is asked of a stand-in service manager that the case names in $manager.
printf '#!/bin/sh\nsleep 5\nexec %s\n' "$server_command" >"$work/root/usr/sbin/mariadbd"
chmod 755 "$work/root/usr/sbin/mariadbd"
printf '[Service]\nExecStart=/usr/sbin/mariadbd\n' >"$work/root/lib/systemd/system/mariadb.service"
# A service manager that only writes the request down.
printf '#!/bin/sh\necho "$*" >>%s\n' "$work/starts" >"$work/record-start"
chmod 755 "$work/record-start"
# settings HOST USER PASSWORD DATABASE [CONNECT_TIMEOUT]
settings() {
    echo "$3" | DBS_TEST_SERVICE_ROOT=$work/root "$cli" --folder "$folder" set --password-stdin \
        "Host=$1" "User=$2" "Database=$4" >/dev/null 2>&1
    sed -i '/^ConnectTimeout=/d; s/^\[Ini\]\r\?$/&\nConnectTimeout='"${5:-10}"'\r/' "$folder/dbsettings.ini"
}
failures=0
# check NAME EXPECTED_STEP EXPECTED_EXIT [WORDS]: WORDS must be in the answer.
check() {
    local name=$1 step=$2 exit_expected=$3 words=${4:-} out code start end json=--json
    [[ -z $text_only ]] || json=
    start=$(date +%s%N)
    set +e
    out=$(DBS_TEST_SERVICE_ROOT=$work/root DBS_TEST_SERVICE_MANAGER=${manager:-} \
        "$cli" --folder "$folder" test $json 2>"$work/err")
    code=$?
    set -e
    end=$(date +%s%N)
    local got ms=$(((end - start) / 1000000))
    if [[ -n $text_only ]]; then
        got=$({ [[ -z $out ]] || echo "$out"; cat "$work/err"; } | sed -n '2{s/|/\\|/g;p}')
    else
        got=$(python3 -c 'import json,sys; o=json.loads(sys.argv[1]); print(o["step"] if o["step"] else ("ok" if o["ok"] else "null"), o["code"], o["localServer"])' "$out" 2>/dev/null || echo "bad-json")
    fi
    printf '| %s | %s | %s | %d.%02d s |\n' "$name" "$got" "$code" $((ms / 1000)) $((ms % 1000 / 10)) |
        tee -a "$work/table"
    if [[ -z $text_only && (${got%% *} != "$step" || $code -ne $exit_expected ||
        $out != *"$words"*) ]]; then
        echo "  expected $step, exit $exit_expected: $out $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}

echo "| case | step, code, local server | exit | time |" | tee "$work/table"
echo "|---|---|---|---|" | tee -a "$work/table"
settings 127.0.0.1 u wrong db
check "wrong password" login 1 "jméno uživatele i heslo"
settings 127.0.0.1 nobody Heslo-1 db
check "unknown user" login 1 "jméno uživatele i heslo"
# max_password_errors=3: each test costs the account one credential error, as the suite's own
# login does, so two tests with a wrong password leave it unblocked.
settings 127.0.0.1 u wrong db
check "second wrong-password test" login 1
settings 127.0.0.1 u Heslo-1 db
check "right password after two wrong-password tests (max_password_errors=3)" ok 0 \
    '"tls": {"encrypted": false, "cipher": null}, "address": "127.0.0.1 via TCP/IP"'
# With a local server installed, a refused login still asks for no start and no retry: the
# right password logs in after it.
manager=$work/record-start
settings 127.0.0.1 u wrong db
check "wrong password, a local server installed" login 1
manager=
if [[ -s $work/starts ]]; then
    echo "a refused login asked for a start of the local server: $(cat "$work/starts")"
    failures=$((failures + 1))
fi
settings 127.0.0.1 u Heslo-1 db
check "right password after it" ok 0
settings 127.0.0.1 u wrong db
for _ in 1 2 3; do check "wrong password, again" login 1; done
settings 127.0.0.1 u Heslo-1 db
check "account blocked after three (4150)" login 1 "zablokovaný"
sql "FLUSH PRIVILEGES"
# The server tells an unknown database only to a user with rights on every database.
settings 127.0.0.1 a Heslo-1 nodb
check "unknown database (user with global rights)" database 1 "na serveru neexistuje"
settings 127.0.0.1 u Heslo-1 nodb
check "unknown database (user without rights on it)" database 1 "nebo taková databáze neexistuje"
settings 127.0.0.1 u Heslo-1 other
check "no rights on the database" database 1
# No account of any user for 127.0.0.1 while the accounts of that address are moved to another.
move_accounts() {
    sql "UPDATE mysql.global_priv SET Host='$2' WHERE Host='$1'; FLUSH PRIVILEGES"
}
move_accounts 127.0.0.1 127.0.0.9
settings 127.0.0.1 u Heslo-1 db
check "host not allowed (1130)" greeting 1 "pro jeho adresu nemá žádný účet"
move_accounts 127.0.0.9 127.0.0.1
settings 127.0.0.1 x Heslo-1 db
check "password expired" login 1 "vypršelo"
sql "SET GLOBAL require_secure_transport=ON"
settings 127.0.0.1 u Heslo-1 db
check "server requires TLS" tls 1 "jen šifrovaná spojení"
sql "SET GLOBAL require_secure_transport=OFF; SET GLOBAL max_connections=10"
# Connections of the user fill the server (10 is its least max_connections; those beyond it are
# refused as the test's own should be). A connection that has just closed may still hold its
# place for a moment and so turn a holder away: once every holder has logged in or been refused,
# more are started for the places left, until ten hold theirs (no other connection meanwhile).
holders=()
hold() {
    local i=${#holders[@]}
    mariadb --no-defaults --unbuffered -N -h127.0.0.1 -uu -pHeslo-1 \
        -e "SELECT 'held'; SELECT SLEEP(60)" db >"$work/holder$i" 2>&1 &
    holders+=($!)
    pids+=($!)
}
for _ in $(seq 1 12); do hold; done
# A loaded machine may need many seconds to start a dozen clients.
full=0
for _ in $(seq 1 1200); do
    held=0 pending=0
    for i in "${!holders[@]}"; do
        kill -0 "${holders[i]}" 2>/dev/null || continue
        if grep -qx held "$work/holder$i"; then held=$((held + 1)); else pending=$((pending + 1)); fi
    done
    ((held == 10)) && full=1 && break
    if ((pending == 0)); then
        for _ in $(seq "$held" 9); do hold; done
    fi
    sleep 0.05
done
((full)) || echo "  the server did not fill: $held holders logged in, $pending logging in" >&2
check "server full" greeting 1 "max_connections"
kill "${holders[@]}" 2>/dev/null || true
wait "${holders[@]}" 2>/dev/null || true
sql "SET GLOBAL max_connections=151"
# A client library without the account's authentication plugin: its plugin folder is empty.
mkdir -p "$work/no-plugins"
settings 127.0.0.1 e Heslo-1 db
MARIADB_PLUGIN_DIR=$work/no-plugins check "missing client auth plugin" plugin 1 \
    'modulem \"client_ed25519\", který klientská knihovna nemá'

stop_server
settings 127.0.0.1 u Heslo-1 db 3
check "nothing on 3306 (the local server cannot be started)" tcp 1 "nikdo nenaslouchá"
peer silent
check "a port that accepts and never speaks (bound 3 s)" greeting 1 "neposlal úvodní zprávu"
kill "$peer_pid"; wait "$peer_pid" 2>/dev/null || true
peer http
check "another protocol on 3306" greeting 1 'poslal \"HTTP/1.1 400 Bad Request\"'
kill "$peer_pid"; wait "$peer_pid" 2>/dev/null || true

name_server nxdomain
settings db.invalid u Heslo-1 db 3
check "name that does not exist (NXDOMAIN)" name 1 "neexistuje: jmenný server"
kill "$name_pid"; wait "$name_pid" 2>/dev/null || true
name_server silent
check "name server not answering (bound 3 s)" name 1 "neodpověděl v časovém limitu"
kill "$name_pid"; wait "$name_pid" 2>/dev/null || true

# A local server whose start takes 5 s: the stand-in service manager starts the unit's program,
# which waits before it starts the server.
printf '#!/bin/sh\nsetsid %s </dev/null >/dev/null 2>&1 &\n' "$work/root/usr/sbin/mariadbd" >"$work/manager"
chmod 755 "$work/manager"
manager=$work/manager
settings 127.0.0.1 u Heslo-1 db
check "local server that takes 5 s to come up" ok 0
manager=

[[ -n $table ]] && cp "$work/table" "$table"
if ((failures > 0)); then
    echo "$failures cases gave another answer"
    exit 1
fi
