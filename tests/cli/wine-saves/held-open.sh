#!/bin/bash
# A program of the suite keeps a file open, sharing it for reading only, while dbsettings-cli.exe
# saves it: the save must fail with exit code 3 and the Czech message that the file is open in
# another program, leave that file the same bytes, and leave nothing beside the files but a
# lock file that stays there.
#   held-open.sh CLI STANDIN WORK
source "$(dirname "$0")/support.sh"
use_prefix prefix

# case_of FILE PASSWORD ARGUMENTS...: FILE held open while set runs with ARGUMENTS, PASSWORD on
# its standard input.
case_of() {
    local held=$1 password=$2 stop=$work/stop code=0 holder
    shift 2
    new_suite prefix
    rm -rf "$work/kept" "$stop"
    cp -a "$folder" "$work/kept"
    in_prefix prefix "$standin" hold "$(windows_path "$folder/$held")" 600 \
        "$(windows_path "$stop")" >"$work/holder.out" &
    holder=$!
    busy+=("$holder")
    wait_for_line "$work/holder.out" held "$holder"
    printf '%s\n' "$password" | in_prefix prefix "$cli" --folder "$folder" --computer SEED set \
        "$@" >/dev/null 2>"$work/err" || code=$?
    touch "$stop"
    wait "$holder"
    echo "$held held open: exit $code, $(tr -d '\r' <"$work/err" | head -1)"
    ((code == 3)) || fail "$held held open: exit $code, not 3"
    grep -qF "otevřen v jiném programu" "$work/err" ||
        fail "$held held open: the message does not say that the file is open in another program"
    grep -qF "$held" "$work/err" || fail "$held held open: the message does not name the file"
    cmp -s "$work/kept/$held" "$folder/$held" || fail "$held held open: the file changed"
    local left
    left=$(leftovers)
    [[ -z $left ]] || fail "$held held open: left beside the files: $left"
}

case_of DB.ini "" Host=jinde
case_of DB.dat "nove-heslo" --password-stdin
finish
