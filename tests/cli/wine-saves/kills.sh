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
seed=${DBS_KILL_SEED:-1}
RANDOM=$seed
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
# running: whether the save (pid) still runs; a process that has ended but is not yet waited
# for does not.
running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$pid/stat" || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

# start_killable_save FOLDER COMPUTER ROUND: the save of COMPUTER's values of ROUND with a new
# password, in the background as the Wine process itself (pid), so that kill -9 ends it.
start_killable_save() {
    printf 'heslo-%s\n' "$3" >"$work/password"
    env WINEPREFIX="$work/prefix" LC_ALL=cs_CZ.UTF-8 "$wine_program" "$cli" --folder "$1" \
        --computer "$2" set --password-stdin "Host=$2-$3" "User=user-$2" "Database=db-$3" \
        <"$work/password" >/dev/null 2>&1 &
    pid=$!
}

# watch_steps FOLDER [STEPS]: what FOLDER lists, looked at over and over while the save (pid)
# runs, until it has changed STEPS times (without STEPS: until the save ends). Each change is a
# step of the save (a file made, renamed or removed); steps gets how many were seen, first_us
# and last_us the moments of the first and the last, in microseconds.
watch_steps() {
    local names listed
    names=("$1"/*)
    listed="${names[*]}"
    steps=0
    while running; do
        names=("$1"/*)
        if [[ ${names[*]} != "$listed" ]]; then
            listed="${names[*]}"
            last_us=${EPOCHREALTIME/./}
            ((steps > 0)) || first_us=$last_us
            steps=$((steps + 1))
            ((steps != ${2:-0})) || return 0
        fi
        pause_us 100
    done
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

# show_file NAME: what a failing round found of the file NAME: its size and bytes beside those
# of the old and the new contents, and every name in the folder.
show_file() {
    local which
    for which in "$before" "$new" "$folder"; do
        printf '  %s: %s bytes: ' "${which##*/}" "$(stat -c %s "$which/$1" 2>/dev/null || echo no)"
        head -c 400 "$which/$1" 2>/dev/null | od -An -c | tr -s ' \n' ' ' | head -c 600
        echo
    done
    echo "  in the folder: $(cd "$folder" && echo * | tr '\n' ' ')"
}

killed=0 finished=0 old=0 renewed=0
for ((round = 1; round <= rounds; round++)); do
    computer=W$((round % 4 + 1))
    rm -rf "$before" "$new"
    cp -a "$folder" "$before"
    cp -a "$folder" "$new"
    # The same save, whole, in a copy: the new contents, and its steps.
    start_killable_save "$new" "$computer" "$round"
    watch_steps "$new"
    wait "$pid" || fail "round $round: the save in the copy failed"
    span=$((steps > 0 ? last_us - first_us : 0)) all_steps=$((steps > 0 ? steps : 1))
    # In the suite's folder, killed at a random moment between its first step and its last, or
    # right after a random one of its steps.
    start_killable_save "$folder" "$computer" "$round"
    if ((round % 2 == 1)); then
        watch_steps "$folder" 1
        pause_us $(((RANDOM * 32768 + RANDOM) % (span + 1)))
    else
        watch_steps "$folder" $((1 + RANDOM % all_steps))
    fi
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
        if [[ $state == neither ]]; then
            fail "round $round: $name is neither its old nor its new contents"
            show_file "$name"
        fi
        [[ $name != DB.ini || $state != old ]] || old=$((old + 1))
        [[ $name != DB.ini || $state != new ]] || renewed=$((renewed + 1))
    done
    lost=$(missing_lines "$(sections_of "$before/DB.ini")" "$(sections_of "$folder/DB.ini")")
    if ((lost > 0)); then
        fail "round $round: $lost sections lost by the kill"
        show_file DB.ini
    fi
    # The following save of another workstation keeps every other key.
    printf 'dalsi-%s\n' "$round" >"$work/password"
    if ! in_prefix prefix "$cli" --folder "$folder" --computer NEXT set --password-stdin \
        "Host=NEXT-$round" Database=next <"$work/password" >/dev/null 2>"$work/next.err"; then
        fail "round $round: the following save failed: $(tr '\n' ' ' <"$work/next.err")"
        show_file DB.ini
    fi
    lost=$(missing_lines "$(without_sections "$(entries_of "$before/DB.ini")" "$computer" NEXT)" \
        "$(entries_of "$folder/DB.ini")")
    if ((lost > 0)); then
        fail "round $round: $lost keys lost after the following save"
        show_file DB.ini
    fi
    # What a kill leaves the next holder of the lock removes: nothing stays after a save.
    left=$(leftovers)
    [[ -z $left ]] || fail "round $round: left beside the files after the following save: $left"
done

left=$(leftovers)
echo "$rounds saves (seed $seed): $killed killed in their writing, $finished finished first; DB.ini then" \
    "$old times old, $renewed times new; $(wc -w <<<"$left") leftovers at the end"
[[ -z $left ]] || fail "left beside the files: $left"
finish
