# Sourced by the scripts that run a Windows program of the suite under Wine against the private
# MariaDB server on port 3306 of 127.0.0.1, as the suite asks for it: in a network namespace of
# their own, so that no other server can be reached there, with a wineserver of their own
# (Wine makes a program's sockets in it). The stand-ins of stand-in-peers.sh come with it.

source "$(dirname "${BASH_SOURCE[0]}")/stand-in-peers.sh"

# enter_private_network SCRIPT ARGS...: runs the script again in a network namespace of its own,
# with its loopback up, and a mount namespace of its own (for its name server's settings); needs
# root, else the script ends as skipped.
enter_private_network() {
    if [[ -z ${DBS_PRIVATE_NETWORK:-} ]]; then
        if [[ $(id -u) -ne 0 ]]; then
            echo "a network namespace of its own needs root: not run"
            exit 77
        fi
        DBS_PRIVATE_NETWORK=1 exec unshare --net --mount "$@"
    fi
    ip link set lo up
}

# read_private_server SERVER_ENV: socket, user, password and database of the private server,
# and a database and a user whose names Windows-1250 holds and ASCII does not (czech_user,
# czech_password, czech_database), made on it.
read_private_server() {
    local env=$1
    setting() { sed -n "s/^$1=//p" "$env"; }
    socket=$(setting SOCKET)
    user=$(setting USER)
    password=$(setting PASSWORD)
    database=$(setting DATABASE)
    czech_user="uživatel"
    czech_database="účetnictví"
    czech_password="Heslo-456"
    mariadb --no-defaults --socket="$socket" -uroot --default-character-set=utf8mb4 <<SQL
CREATE DATABASE IF NOT EXISTS \`$czech_database\`;
CREATE OR REPLACE USER '$czech_user'@'localhost' IDENTIFIED BY '$czech_password';
GRANT ALL ON \`$czech_database\`.* TO '$czech_user'@'localhost';
SQL
}

# start_own_wineserver LOG: a wineserver of an earlier run lives in that run's namespace; this
# run needs its own, in the prefix of WINEPREFIX (made on the first run and kept).
start_own_wineserver() {
    wineserver -k 2>/dev/null || true
    wineboot --init >"$1" 2>&1 || {
        cat "$1"
        exit 1
    }
}

# relay_to_private_server: 127.0.0.1:3306 leads to the private server's socket; the relay's
# process id is in relay.
relay_to_private_server() {
    socat TCP-LISTEN:3306,bind=127.0.0.1,fork,reuseaddr "UNIX-CONNECT:$socket" &
    relay=$!
    wait_for_listener -Hltn 'sport = 3306'
}
