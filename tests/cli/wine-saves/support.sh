# shellcheck shell=bash
# Sourced by the tests of saves under Wine:
#   SCRIPT CLI STANDIN WORK
# CLI is dbsettings-cli.exe, STANDIN dbs_suite_standin.exe (the suite's reader and a program of
# the suite holding a file open), WORK the test's folder in the build tree: its Wine prefixes
# (made on the first run and kept) and the suite's folder, made anew by each run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/wine-prefix.sh"
# shellcheck disable=SC2034 # standin: for the scripts that source this
cli=$1 standin=$2 work=$3
wine_program=${DBS_WINE:-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
folder=$work/suite
mkdir -p "$work"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Ended with the test: the wineservers of the prefixes in use and the processes in busy (busy
# loops, stand-ins).
prefixes=()
busy=()
end_test() {
    local prefix pid
    for pid in "${busy[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
}
trap end_test EXIT

# use_prefix NAME: the Wine prefix WORK/NAME, made when missing, its wineserver started for the
# whole test rather than once per program.
use_prefix() {
    local prefix=$work/$1
    [[ -f $prefix/system.reg ]] || make_wine_prefix "$prefix" "$work/wineboot.log" || exit 1
    prefixes+=("$prefix")
    WINEPREFIX=$prefix wineserver -p
}

# in_prefix NAME PROGRAM ARGS...: a Windows program in the prefix WORK/NAME. Wine takes its
# ANSI code page from the locale: 1250, as on the suite's Czech Windows. Only Wine gets that
# locale, which the machine need not have.
in_prefix() {
    local prefix=$work/$1
    shift
    WINEPREFIX=$prefix LC_ALL=cs_CZ.UTF-8 "$wine_program" "$@"
}

# windows_path PATH: the Windows name of a Linux path (Wine's drive Z: is the root).
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# new_suite NAME: the suite's folder, where each workstation has a section of its own ("Jméno
# počítače v hlavičce" on, in Windows-1250), with a section of another program in DB.ini and a
# password file, both written by a first save of workstation SEED in prefix NAME; what DB.ini
# then holds goes into seed_entries.
new_suite() {
    rm -rf "$folder"
    mkdir -p "$folder"
    printf '[Ini]\r\nSekce=Db\r\nJm\xe9no po\xe8\xedta\xe8e v hlavi\xe8ce=1\r\n' \
        >"$folder/dbsettings.ini"
    printf '[Tisk]\r\nTiskarna=A\r\n' >"$folder/DB.ini"
    printf 'heslo\n' | in_prefix "$1" "$cli" --folder "$folder" --computer SEED set \
        --password-stdin Host=seed Database=seed >/dev/null
    seed_entries=$(entries_of "$folder/DB.ini")
}

# save PREFIX COMPUTER ROUND: the save of workstation COMPUTER's values of ROUND; PREFIX linux:
# by the Linux dbsettings-cli (DBS_LINUX_CLI_PROGRAM) instead.
save() {
    local values=("Host=$2-$3" "User=user-$2" "Database=db-$3")
    if [[ $1 == linux ]]; then
        "$DBS_LINUX_CLI_PROGRAM" --folder "$folder" --computer "$2" set "${values[@]}"
    else
        in_prefix "$1" "$cli" --folder "$folder" --computer "$2" set "${values[@]}"
    fi
}

# saved_entries COMPUTER ROUND: what that save leaves in DB.ini, as entries_of prints them.
saved_entries() {
    printf '[%s - Db]|%s\n' "$1" "Host=$1-$2" "$1" "User=user-$1" "$1" "Database=db-$2"
}

# entries_of FILE: every key of every section, as "[section]|key=value", sorted.
entries_of() {
    [[ -f $1 ]] || return 0
    awk 'BEGIN { RS = "\r\n" } /^\[/ { section = $0; next } { print section "|" $0 }' "$1" |
        sort
}

# sections_of FILE: the names of the sections, sorted.
sections_of() {
    [[ -f $1 ]] || return 0
    grep -a '^\[' "$1" | tr -d '\r' | sort
}

# missing_lines EXPECTED FOUND: how many lines of the text EXPECTED the text FOUND lacks.
missing_lines() {
    comm -23 <(printf '%s\n' "$1" | sort) <(printf '%s\n' "$2" | sort) | grep -c . || true
}

# save_once PREFIX COMPUTER ROUND: save, its error text appended to WORK/results/COMPUTER.err.
# set never ends with exit code 1 and says why whenever it fails: exit 1 without a word is Wine
# failing to start the program under load (its own words are muted by WINEDEBUG), not a save.
# That start is tried again once, and counted in WORK/results/COMPUTER.starts.
save_once() {
    # A file, not a command substitution: Wine's own processes that a start leaves running keep
    # the standard error they inherited open.
    local errors=$work/results/$2.last code=0
    save "$@" >/dev/null 2>"$errors" || code=$?
    if ((code == 1)) && [[ ! -s $errors ]]; then
        echo "$3" >>"$work/results/$2.starts"
        code=0
        save "$@" >/dev/null 2>"$errors" || code=$?
    fi
    cat "$errors" >>"$work/results/$2.err"
    return "$code"
}

# writers PREFIX COMPUTERS SAVES: one writer per workstation of COMPUTERS (a list) in the
# background, each saving its own section SAVES times, one save after the other. Each writes a
# line per save into WORK/results/COMPUTER: the exit code, then what DB.ini showed right after
# a save that succeeded: kept (its new Host there), lost (not there) or missing (no DB.ini).
# Their process ids go into writer_pids.
writer_pids=()
verdicts=(kept lost missing)
writers() {
    local prefix=$1 computers=$2 saves=$3 computer
    mkdir -p "$work/results"
    for computer in $computers; do
        (
            for ((round = 1; round <= saves; round++)); do
                code=0 seen=0
                save_once "$prefix" "$computer" "$round" || code=$?
                # grep: 0 found, 1 not found, 2 no file.
                ((code != 0)) || grep -qaxF "Host=$computer-$round"$'\r' "$folder/DB.ini" \
                    2>/dev/null || seen=$?
                echo "$code ${verdicts[seen]}"
            done >"$work/results/$computer"
        ) &
        writer_pids+=($!)
    done
}

# check_crowd COMPUTERS SAVES: after writers of each of COMPUTERS: every save succeeded and its
# key was there right after it, and DB.ini holds what new_suite left there and each
# workstation's last values.
check_crowd() {
    local computers=$1 saves=$2 computer expected=$seed_entries results lost
    for computer in $computers; do
        expected+=$'\n'$(saved_entries "$computer" "$saves")
        if [[ -s $work/results/$computer.err ]]; then
            sed "s/^/$computer: /" "$work/results/$computer.err" | sort | uniq -c | head -5 || true
        fi
    done
    results=$(for computer in $computers; do cat "$work/results/$computer"; done)
    local starts
    starts=$(cat "$work"/results/*.starts 2>/dev/null | grep -c . || true)
    echo "Wine failed to start the program $starts times (started again)"
    count() { grep -c "$@" <<<"$results" || true; }
    local total failed after missing
    total=$(count .) failed=$(count -v '^0 ') after=$(count ' lost$') missing=$(count ' missing$')
    lost=$(missing_lines "$expected" "$(entries_of "$folder/DB.ini")")
    echo "$total saves: $failed failed; right after a save its key was lost $after times and" \
        "DB.ini missing $missing times; at the end $lost of $(wc -l <<<"$expected") keys lost"
    ((failed == 0)) || fail "$failed saves failed"
    ((after == 0 && missing == 0)) || fail "keys not there right after their saves"
    ((lost == 0)) || fail "$lost keys lost"
}

# leftovers: the names in the suite's folder other than its three files and the lock files
# that stay beside them, on one line.
leftovers() {
    local name
    find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' | while read -r name; do
        [[ $name == @(dbsettings.ini|DB.ini|DB.dat|.*.dbsettings.lock) ]] || printf '%s ' "$name"
    done
}

# wait_for_line FILE LINE PID: until FILE holds LINE (with a Windows line end), while process
# PID runs.
wait_for_line() {
    for _ in $(seq 1 1200); do
        grep -qx "$2"$'\r' "$1" 2>/dev/null && return 0
        kill -0 "$3" 2>/dev/null || break
        sleep 0.05
    done
    echo "no \"$2\" came from the stand-in: $(cat "$1" 2>/dev/null)"
    exit 1
}

# finish: the verdict.
finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed; the suite's folder stays: $folder"
        exit 1
    fi
    echo "passed"
}
