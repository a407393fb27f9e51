#!/bin/bash
# A crowd of workstations saving their own sections of one shared DB.ini, from two Wine
# prefixes at once (two wineservers, as two machines share a folder), while busy loops load
# the processors: no save may fail, no section or key may be lost.
#   crowd.sh CLI STANDIN WORK
# DBS_CROWD_SAVES: saves per workstation (40: 400 saves in all).
source "$(dirname "$0")/support.sh"
first="A1 A2 A3 A4 A5"
second="B1 B2 B3 B4 B5"
saves=${DBS_CROWD_SAVES:-40}

use_prefix prefix
use_prefix second-prefix
new_suite prefix
rm -rf "$work/results"
for _ in 1 2; do
    (while :; do :; done) &
    busy+=($!)
    disown
done

start=$SECONDS
writers prefix "$first" "$saves"
writers second-prefix "$second" "$saves"
wait "${writer_pids[@]}"
echo "$((SECONDS - start)) s for the saves"
check_crowd "$first $second" "$saves"
finish
