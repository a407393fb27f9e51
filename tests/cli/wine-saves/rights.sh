#!/bin/bash
# Under Wine, whose files' rights are their Unix modes: a save keeps the mode of the file it
# replaces, and a new password file beside DB.ini can be read by whom DB.ini can (the readers of
# the suite), rather than by its creator alone.
#   rights.sh CLI STANDIN WORK
source "$(dirname "$0")/support.sh"
# What an administrator's files get; the modes below are set by hand.
umask 022
use_prefix prefix

# case_of FILE MODE PASSWORD ARGUMENTS...: FILE of a suite's folder made mode MODE, then a save
# that changes it: set with ARGUMENTS, PASSWORD on its standard input.
case_of() {
    local file=$1 mode=$2 password=$3 kept=$work/kept
    shift 3
    new_suite prefix
    chmod "$mode" "$folder/$file"
    cp -p "$folder/$file" "$kept"
    printf '%s\n' "$password" | in_prefix prefix "$cli" --folder "$folder" --computer SEED set \
        "$@" >/dev/null 2>&1 || fail "$file $mode: the save failed"
    ! cmp -s "$kept" "$folder/$file" || fail "$file $mode: the save did not change the file"
    local now
    now=$(stat -c %a "$folder/$file")
    echo "$file $mode: $now after the save"
    [[ $now == "${mode#0}" ]] || fail "$file $mode: the save made it $now"
}

case_of DB.ini 0644 "" Host=jinde
case_of DB.ini 0640 "" Host=jinde
case_of DB.dat 0644 nove-heslo --password-stdin
case_of DB.dat 0640 nove-heslo --password-stdin

# The first password file of a folder whose DB.ini is 0644: a save of the password alone, which
# no other file takes a key of.
rm -rf "$folder"
mkdir -p "$folder"
printf '[Ini]\r\nSekce=Db\r\nAdresa=\r\nPassw=\r\nBin=0\r\n' >"$folder/dbsettings.ini"
printf 'Jm\xe9no po\xe8\xedta\xe8e v hlavi\xe8ce=0\r\n' >>"$folder/dbsettings.ini"
printf '[Db]\r\nHost=a\r\nDatabase=sklad\r\nUser=\r\n' >"$folder/DB.ini"
chmod 0644 "$folder/DB.ini"
printf 'heslo\n' | in_prefix prefix "$cli" --folder "$folder" set --password-stdin >/dev/null 2>&1 ||
    fail "new DB.dat: the save failed"
dat=$(stat -c %a "$folder/DB.dat" 2>/dev/null || echo none)
echo "new DB.dat: $dat beside DB.ini 644"
[[ $dat != none && $((8#$dat & 8#044)) == $((8#044)) ]] ||
    fail "new DB.dat: $dat, not readable by the group and others like DB.ini"
finish
