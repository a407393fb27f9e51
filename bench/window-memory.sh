#!/bin/bash
# Peak resident memory (VmHWM) of a program once its window is on an X server (Xvfb), with
# the system's client library beside it, as on a workstation:
#   xvfb-run -a -s -noreset bench/window-memory.sh [build folder] [program]
# The program defaults to the settings program; bench/bare_window gives the same widgets
# without the settings program, to compare with. Prints kB; the median of 5 runs.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
program=${2:-$build/bin/dbsettings}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/"
printf '[Ini]\r\nBin=1\r\n' >"$folder/$(basename "$program").ini"
printf '[Datab\xe1ze]\r\nHost=localhost\r\nUser=demo\r\nDatabase=demo\r\n' >"$folder/DB.ini"
client=$(ldconfig -p | awk '/libmariadb\.so\.3 /{print $NF; exit}')
ln -s "$client" "$folder/libmysqlclient.so"
runs=()
for _ in 1 2 3 4 5; do
    "$folder/$(basename "$program")" &
    pid=$!
    for _ in $(seq 400); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.01
    done
    sleep 0.5 # the first paint
    runs+=("$(awk '/VmHWM/{print $2}' "/proc/$pid/status")")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
