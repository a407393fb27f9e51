#!/bin/bash
# A private MariaDB server in a folder of its own: data directory, Unix socket and a free
# port on 127.0.0.1. No system service is used or touched.
#
#   mariadb-server.sh start DIR [DATABASE USER PASSWORD]
#   mariadb-server.sh stop DIR
#   mariadb-server.sh resume DIR
#
# start writes DIR/server.env (SOCKET, PORT, DATABASE, USER, PASSWORD, PIDFILE), which the
# tests and the demo read to reach the server. resume starts a stopped server of DIR again on
# its data, socket and port.
set -euo pipefail

command=${1:?usage: mariadb-server.sh start|stop|resume DIR}
dir=${2:?usage: mariadb-server.sh start|stop|resume DIR}

stop_server() {
    local pidfile="$dir/mysqld.pid"
    [[ -f $pidfile ]] || return 0
    local pid
    pid=$(cat "$pidfile" 2>/dev/null || true)
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

# Starts the server of $dir on $port in a session of its own with every stream on files, so
# that whoever started this script (ctest among them) does not wait for the server, and waits
# until it answers. Fails when the server ends first (its port taken meanwhile, say).
launch_server() {
    setsid mariadbd --no-defaults --user="$me" --datadir="$dir/data" \
        --socket="$dir/mysqld.sock" --port="$port" --bind-address=127.0.0.1 \
        --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
        --innodb-buffer-pool-size=32M --skip-log-bin --character-set-server=utf8mb4 \
        </dev/null >"$dir/stdout.log" 2>&1 &
    local server=$!
    for _ in $(seq 1 300); do
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1 &&
            return 0
        kill -0 "$server" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

did_not_start() {
    echo "MariaDB did not start:"
    cat "$dir/error.log"
    exit 1
}

port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

case $command in
stop)
    stop_server
    ;;
start)
    database=${3:-dbsettings_test}
    user=${4:-dbsettings}
    password=${5:-Heslo-123}
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    me=$(id -un)

    mariadb-install-db --no-defaults --user="$me" --datadir="$dir/data" \
        --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 ||
        { cat "$dir/install.log"; exit 1; }

    # Another server may take the chosen port between the check and the start: try again.
    started=""
    for _ in 1 2 3; do
        for _ in $(seq 1 50); do
            port=$((20000 + RANDOM % 30000))
            port_is_free "$port" && break
        done
        if launch_server; then
            started=1
            break
        fi
        stop_server
    done
    [[ -n $started ]] || did_not_start

    mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL
CREATE DATABASE IF NOT EXISTS \`$database\`;
CREATE USER '$user'@'localhost' IDENTIFIED BY '$password';
CREATE USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL ON \`$database\`.* TO '$user'@'localhost';
GRANT ALL ON \`$database\`.* TO '$user'@'127.0.0.1';
SQL
    cat >"$dir/server.env" <<ENV
SOCKET=$dir/mysqld.sock
PORT=$port
DATABASE=$database
USER=$user
PASSWORD=$password
PIDFILE=$dir/mysqld.pid
ENV
    echo "MariaDB is up: socket $dir/mysqld.sock, 127.0.0.1:$port"
    ;;
resume)
    dir=$(cd "$dir" && pwd)
    me=$(id -un)
    port=$(sed -n 's/^PORT=//p' "$dir/server.env")
    launch_server || did_not_start
    ;;
*)
    echo "usage: mariadb-server.sh start|stop|resume DIR" >&2
    exit 2
    ;;
esac
