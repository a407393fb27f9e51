#!/bin/bash
# The suite's readers on DB.ini while a crowd of workstations saves its own sections there:
# one that reads with GetPrivateProfileStringW must find the value every time, the file never
# missing; one that opens the file sharing it for reading only must never be refused but for
# the moment of a rename (no save keeps the file open for writing: a rename holds the new file
# for deleting until it has its name, the one step that such a reader can meet); no save may
# fail or lose a key.
#   reader.sh CLI STANDIN WORK
source "$(dirname "$0")/support.sh"
computers="PC1 PC2 PC3 PC4"
saves=15

use_prefix prefix
new_suite prefix
stop=$work/stop
rm -f "$stop" "$work/reader.out" "$work/opener.out"
rm -rf "$work/results"
in_prefix prefix "$standin" read "$(windows_path "$folder/DB.ini")" Tisk Tiskarna 600 \
    "$(windows_path "$stop")" >"$work/reader.out" &
reader=$!
busy+=("$reader")
wait_for_line "$work/reader.out" ready "$reader"
in_prefix prefix "$standin" open "$(windows_path "$folder/DB.ini")" 600 \
    "$(windows_path "$stop")" >"$work/opener.out" &
opener=$!
busy+=("$opener")
wait_for_line "$work/opener.out" ready "$opener"

writers prefix "$computers" "$saves"
wait "${writer_pids[@]}"
touch "$stop"
wait "$reader" "$opener"
check_crowd "$computers" "$saves"
read -r _ reads _ misses <<<"$(grep '^reads' "$work/reader.out" | tr -d '\r')"
echo "the reader: $reads reads, $misses misses"
((reads > 1)) || fail "the reader read only $reads times"
((misses == 0)) || fail "the reader found no value $misses times"
read -r _ opens _ refusals _ streak _ refusal_code <<<"$(grep '^opens' "$work/opener.out" | tr -d '\r')"
echo "the reader sharing reading only: $opens opens, $refusals refusals (error $refusal_code)," \
    "at most $streak in a row"
((opens > 1)) || fail "the reader sharing reading only opened the file only $opens times"
# One rename, seen by two opens at most; a save that kept the file open for writing would
# refuse every open while it ran.
((streak <= 2)) || fail "the reader sharing reading only was refused $streak times in a row"
finish
