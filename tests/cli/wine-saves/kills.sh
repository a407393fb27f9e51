#!/bin/bash
# Writers killed (kill -9 of their Wine process) at random moments of their saves into a suite's
# folder where other workstations have sections: afterwards each file must be either its old or
# its new contents, byte for byte, and every other section present, also after the following
# save of another workstation, which must succeed; at the end no leftover lies beside the files
# (a lock file that stays beside a file is no leftover).
#   kills.sh CLI STANDIN WORK
# DBS_KILL_ROUNDS: how many writers are killed (60); DBS_KILL_SEED: the random moments' seed.
source "$(dirname "$0")/support.sh"
rounds=${DBS_KILL_ROUNDS:-60}
RANDOM=${DBS_KILL_SEED:-1}
shopt -s nullglob dotglob

use_prefix prefix
new_suite prefix
for computer in W1 W2 W3 W4; do
    save prefix "$computer" 0 >/dev/null
done
before=$work/before
new=$work/new

# A wait of a fraction of a second without a process of its own: a read that never gets data.
exec {never}<> <(:)
pause_us() {
    local us
    printf -v us '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000))
    read -r -t "$us" -u "$never" _ || true
}
now_us() {
    local now=$EPOCHREALTIME
    echo $((10#${now/./}))
}

# start_killable_save FOLDER COMPUTER ROUND: the save of COMPUTER's values of ROUND with a new
# password, in the background as the Wine process itself (pid), so that kill -9 ends it; listed
# gets what FOLDER lists before.
start_killable_save() {
    local names=("$1"/*)
    listed="${names[*]}"
    printf 'heslo-%s\n' "$3" >"$work/password"
    env WINEPREFIX="$work/prefix" LC_ALL=cs_CZ.UTF-8 "$wine_program" "$cli" --folder "$1" \
        --computer "$2" set --password-stdin "Host=$2-$3" "User=user-$2" "Database=db-$3" \
        <"$work/password" >/dev/null 2>&1 &
    pid=$!
}

# watch_listing FOLDER CHANGED: while the running save (pid) runs, until what FOLDER lists
# differs from listed (CHANGED 1: its writing has begun) or is that again (CHANGED 0: its
# writing has ended); at_us gets the moment, in microseconds.
watch_listing() {
    local names
    while kill -0 "$pid" 2>/dev/null; do
        names=("$1"/*)
        [[ ${names[*]} == "$listed" ]] || (($2 == 0)) || break
        [[ ${names[*]} != "$listed" ]] || (($2 == 1)) || break
        pause_us 300
    done
    at_us=$(now_us)
}

# kept_or_new NAME: whether the file NAME of the folder is its old or its new contents.
kept_or_new() {
    if cmp -s "$before/$1" "$folder/$1"; then
        echo old
    elif cmp -s "$new/$1" "$folder/$1"; then
        echo new
    else
        echo neither
    fi
}

# without_sections TEXT NAMES...: the entries of TEXT outside the sections NAMES.
without_sections() {
    local text=$1 name
    shift
    for name in "$@"; do
        text=$(grep -vF "[$name - Db]|" <<<"$text" || true)
    done
    printf '%s\n' "$text"
}

killed=0 finished=0 old=0 renewed=0
for ((round = 1; round <= rounds; round++)); do
    computer=W$((round % 4 + 1))
    rm -rf "$before" "$new"
    cp -a "$folder" "$before"
    cp -a "$folder" "$new"
    # The same save, whole, in a copy: the new contents, and how long its writing lasts.
    start_killable_save "$new" "$computer" "$round"
    watch_listing "$new" 1
    started=$at_us
    watch_listing "$new" 0
    span=$((at_us - started))
    wait "$pid" || fail "round $round: the save in the copy failed"
    # In the suite's folder, killed at a random moment of its writing.
    start_killable_save "$folder" "$computer" "$round"
    watch_listing "$folder" 1
    pause_us $(((RANDOM * 32768 + RANDOM) % (span + 1)))
    kill -9 "$pid" 2>/dev/null || true
    code=0
    # Quietly: the shell would say that its job was killed.
    wait "$pid" 2>/dev/null || code=$?
    if ((code == 137)); then
        killed=$((killed + 1))
    else
        finished=$((finished + 1))
    fi

    for name in dbsettings.ini DB.ini DB.dat; do
        state=$(kept_or_new "$name")
        [[ $state != neither ]] || fail "round $round: $name is neither its old nor its new contents"
        [[ $name != DB.ini || $state != old ]] || old=$((old + 1))
        [[ $name != DB.ini || $state != new ]] || renewed=$((renewed + 1))
    done
    lost=$(missing_lines "$(sections_of "$before/DB.ini")" "$(sections_of "$folder/DB.ini")")
    ((lost == 0)) || fail "round $round: $lost sections lost by the kill"
    # The following save of another workstation keeps every other key.
    printf 'dalsi-%s\n' "$round" >"$work/password"
    in_prefix prefix "$cli" --folder "$folder" --computer NEXT set --password-stdin \
        "Host=NEXT-$round" Database=next <"$work/password" >/dev/null ||
        fail "round $round: the following save failed"
    lost=$(missing_lines "$(without_sections "$(entries_of "$before/DB.ini")" "$computer" NEXT)" \
        "$(entries_of "$folder/DB.ini")")
    ((lost == 0)) || fail "round $round: $lost keys lost after the following save"
done

left=$(leftovers)
echo "$rounds saves: $killed killed in their writing, $finished finished first; DB.ini then" \
    "$old times old, $renewed times new; $(grep -c . <<<"$left") leftovers at the end"
[[ -z $left ]] || fail "left beside the files:" $left
finish
