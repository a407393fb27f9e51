#!/bin/bash
# Start-up time of the settings window: from starting the program until its window is on an
# X server (Xvfb), measured with hyperfine over repeated runs; the window is looked for every
# 5 ms, so a run includes that much of waiting at most.
#   xvfb-run -a bench/window-startup.sh [build folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/bin/dbsettings" "$folder/"
printf '[Ini]\r\nBin=1\r\n' >"$folder/dbsettings.ini"
printf '[Datab\xe1ze]\r\nHost=localhost\r\nUser=demo\r\nDatabase=demo\r\n' >"$folder/DB.ini"
# Each run waits at most 4 s for the window and ends its program before the next run starts.
hyperfine --warmup 2 --runs 20 --prepare 'sleep 0.3' \
    "bash -c '$folder/dbsettings & for i in \$(seq 800); do xdotool search --onlyvisible --name Nastaven >/dev/null && break; sleep 0.005; done; kill \$!; wait'"
