#!/bin/bash
# The suite's reader (GetPrivateProfileStringW, over and over) on DB.ini while a crowd of
# workstations saves its own sections there: the reader must find the value every time, the
# file never missing, and no save may fail or lose a key.
#   reader.sh CLI STANDIN WORK
source "$(dirname "$0")/support.sh"
computers="PC1 PC2 PC3 PC4"
saves=15

use_prefix prefix
new_suite prefix
stop=$work/stop
rm -f "$stop" "$work/reader.out"
rm -rf "$work/results"
in_prefix prefix "$standin" read "$(windows_path "$folder/DB.ini")" Tisk Tiskarna 600 \
    "$(windows_path "$stop")" >"$work/reader.out" &
reader=$!
busy+=("$reader")
wait_for_line "$work/reader.out" ready "$reader"

writers prefix "$computers" "$saves"
wait "${writer_pids[@]}"
touch "$stop"
wait "$reader"
check_crowd "$computers" "$saves"
read -r _ reads _ misses <<<"$(grep '^reads' "$work/reader.out" | tr -d '\r')"
echo "the reader: $reads reads, $misses misses"
((reads > 1)) || fail "the reader read only $reads times"
((misses == 0)) || fail "the reader found no value $misses times"
finish
