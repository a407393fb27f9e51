# Sourced by the connection tests that run in a network namespace of their own: stand-ins for
# what an administrator meets on 127.0.0.1, each started in the background with its process id
# added to the caller's array pids (the caller ends them).

# resolve_through_loopback WORK: lookups of this mount namespace ask a name server on
# 127.0.0.1 (name_server below), never a real one; also those of the programs that run in the
# i386 root of the 32-bit Windows tests (DBS_WIN32_ROOT), which has its own settings.
resolve_through_loopback() {
    echo "nameserver 127.0.0.1" >"$1/resolv.conf"
    mount --bind "$1/resolv.conf" /etc/resolv.conf
    if [[ -n ${DBS_WIN32_ROOT:-} ]]; then
        [[ -e $DBS_WIN32_ROOT/etc/resolv.conf ]] || : >"$DBS_WIN32_ROOT/etc/resolv.conf"
        mount --bind "$1/resolv.conf" "$DBS_WIN32_ROOT/etc/resolv.conf"
    fi
}

# peer silent|http [COUNT_FILE]: a peer on 127.0.0.1:3306 that never speaks, or answers as a web
# server does; each connection it accepts adds a line to COUNT_FILE when given.
peer() {
    [[ -z ${2:-} ]] || : >"$2"
    python3 - "$1" "${2:-}" <<'PY' &
import socket, sys
kind, count = sys.argv[1], sys.argv[2]
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 3306))
listener.listen(16)
held = []
while True:
    connection, _ = listener.accept()
    if kind == "http":
        connection.sendall(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n")
    held.append(connection)
    if count:
        with open(count, "a") as accepted:
            accepted.write("accepted\n")
PY
    peer_pid=$!
    pids+=("$peer_pid")
    wait_for_listener -Hltn 'sport = 3306'
}

# wait_for_listener SS_OPTIONS FILTER: until ss lists a socket that matches.
wait_for_listener() {
    for _ in $(seq 1 100); do
        [[ -n $(ss "$1" "$2") ]] && return 0
        sleep 0.05
    done
    echo "nothing listens: ss $1 '$2'"
    exit 1
}

# name_server nxdomain|silent: a name server on 127.0.0.1:53 that answers every question with
# NXDOMAIN, or never.
name_server() {
    python3 - "$1" <<'PY' &
import socket, sys
kind = sys.argv[1]
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 53))
while True:
    query, client = server.recvfrom(512)
    if kind == "nxdomain" and len(query) >= 12:
        flags = bytes([0x81, 0x83])  # a response, recursion available, NXDOMAIN
        server.sendto(query[:2] + flags + query[4:6] + b"\0\0\0\0\0\0" + query[12:], client)
PY
    name_pid=$!
    pids+=("$name_pid")
    wait_for_listener -Hlun 'sport = 53'
}
