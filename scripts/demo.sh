#!/bin/bash
# Builds dbsettings, lays out a demo program folder beside a private MariaDB server, and
# opens the settings window on it. The server stops when the window closes.
#   scripts/demo.sh ["command line to start after OK"]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "demo: no display to open the settings window on (DISPLAY and WAYLAND_DISPLAY are empty); run it in a desktop session or under xvfb-run." >&2
    exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target dbsettings

folder=$root/build/demo
server=$root/build/demo-mariadb
scripts/mariadb-server.sh start "$server" dbsettings_demo demo 'Demo-heslo-1' >/dev/null
trap 'scripts/mariadb-server.sh stop "$server"' EXIT

rm -rf "$folder"
mkdir -p "$folder"
cp build/bin/dbsettings "$folder/"
# The connection test is offered when the client library lies beside the program.
client=$(/sbin/ldconfig -p | awk '/libmariadb\.so\.3 /{print $NF; exit}')
ln -s "$client" "$folder/libmysqlclient.so"

# The suite's files are Windows-1250 with CRLF line ends.
to_suite() { iconv -f UTF-8 -t CP1250 | sed 's/$/\r/'; }
to_suite >"$folder/dbsettings.ini" <<'INI'
[Ini]
Adresa=DB.ini
Passw=DB.dat
Sekce=Databáze
Bin=1
Jméno počítače v hlavičce=0
INI
to_suite >"$folder/DB.ini" <<'INI'
[Databáze]
Host=localhost
User=demo
Database=dbsettings_demo
MaxSegmentSQL=131072
MinZip=65536
[Tisk]
Tiskárna=Účetní oddělení
INI

# Password file: key, key + length, then each character's byte + position x key, all 32-bit
# little-endian, modulo 2^32.
perl -e 'my ($k, $p) = @ARGV; my @c = unpack("C*", $p);
         my @v = ($k, $k + @c, map { $c[$_ - 1] + $_ * $k } 1 .. @c);
         print pack("V*", map { $_ & 0xFFFFFFFF } @v)' 7919 'Demo-heslo-1' >"$folder/DB.dat"

echo "demo: program folder $folder, MariaDB on socket $server/mysqld.sock"
# "localhost" reaches the private server through its Unix socket.
MYSQL_UNIX_PORT=$server/mysqld.sock "$folder/dbsettings" "$@"
