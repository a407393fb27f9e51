#!/bin/bash
# A roll-out onto one shared folder: COUNT workstations, each with its own section ("Jméno
# počítače v hlavičce" on), save at the same moment through dbsettings-cli --computer. Every
# save must succeed, every section must hold its own values afterwards, the section of another
# program must stay, and the files that no save changes (the application INI file and the
# password file) must keep their inode and time.
#   crowd.sh CLI COUNT FOLDER [TIMES]
# TIMES: a file that gets one line per save, "exit-code start end" (seconds), for bench/.
set -euo pipefail
cli=$1 count=$2 folder=$3 times=${4:-}
rm -rf "$folder"
mkdir -p "$folder/results"
# Windows-1250: "Jméno počítače v hlavičce".
printf '[Ini]\r\nSekce=Db\r\nBin=1\r\nJm\xe9no po\xe8\xedta\xe8e v hlavi\xe8ce=1\r\n' \
    >"$folder/dbsettings.ini"
printf '[Tisk]\r\nTiskarna=A\r\n' >"$folder/DB.ini"
printf 'heslo\n' | "$cli" --folder "$folder" --computer SEED set --password-stdin \
    Host=seed Database=seed >/dev/null
stamp() { stat -c '%i %y' "$folder/dbsettings.ini" "$folder/DB.dat"; }
before=$(stamp)

for ((i = 1; i <= count; i++)); do
    (
        start=$EPOCHREALTIME
        rc=0
        "$cli" --folder "$folder" --computer "WS$i" set Host="host$i" User="user$i" \
            Database="db$i" MaxSegmentSQL=$((65536 + i)) MinZip=70000 \
            >/dev/null 2>"$folder/results/$i.err" || rc=$?
        echo "$rc $start $EPOCHREALTIME" >"$folder/results/$i"
    ) &
done
wait

failed=0
for ((i = 1; i <= count; i++)); do
    read -r rc _ <"$folder/results/$i"
    if [[ $rc != 0 ]]; then
        failed=$((failed + 1))
        echo "WS$i: exit $rc: $(cat "$folder/results/$i.err")" >&2
    fi
done
[[ -z $times ]] || cat "$folder"/results/[0-9]* | grep -v err >"$times"

# Every key of every section, as "[section]|key=value".
awk 'BEGIN { RS = "\r\n" } /^\[/ { section = $0; next } { print section "|" $0 }' \
    "$folder/DB.ini" | sort >"$folder/found"
{
    printf '[Tisk]|Tiskarna=A\n'
    for ((i = 1; i <= count; i++)); do
        for entry in "Host=host$i" "User=user$i" "Database=db$i" \
            "MaxSegmentSQL=$((65536 + i))" "MinZip=70000"; do
            printf '[WS%d - Db]|%s\n' "$i" "$entry"
        done
    done
} | sort >"$folder/expected"
lost=$(comm -23 "$folder/expected" "$folder/found" | wc -l)
sections=$(grep -c '^\[' "$folder/DB.ini")
leftovers=$(find "$folder" -maxdepth 1 -name '*.dbsettings-*' | wc -l)
echo "$count saves: $failed failed, $lost keys lost, $sections sections, $leftovers leftovers"
[[ $(stamp) == "$before" ]] || echo "a file that no save changes was written" >&2
[[ $failed == 0 && $lost == 0 && $sections == $((count + 2)) && $leftovers == 0 &&
    $(stamp) == "$before" ]]
