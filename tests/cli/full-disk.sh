#!/bin/bash
# A save onto a full disk: the suite's folder on a small tmpfs of its own (in a private mount
# namespace, as root), filled up before set runs. The save must fail with exit code 3 and the
# Czech message with the system's "no space" error, leave every file the same bytes, and once
# there is room again the next save must succeed and leave nothing behind but lock files.
#   full-disk.sh linux DBSETTINGS-CLI WORK
#   full-disk.sh wine DBSETTINGS-CLI.EXE WORK     (its Wine prefix kept in WORK)
# Exit code 77 (skipped) where the tmpfs cannot be mounted.
set -euo pipefail
system=$1 cli=$2 work=$3
if [[ ${DBS_FULL_DISK_INSIDE:-} != 1 ]]; then
    mkdir -p "$work"
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "SKIPPED: no private mount namespace here (unshare -m needs root)"
        exit 77
    fi
    DBS_FULL_DISK_INSIDE=1 exec unshare -m --propagation private "$0" "$@"
fi

folder=$work/suite
rm -rf "$folder"
mkdir -p "$folder"
if ! mount -t tmpfs -o size=512k,mode=0755 dbsettings-full "$folder" 2>"$work/mount.err"; then
    echo "SKIPPED: the tmpfs cannot be mounted: $(cat "$work/mount.err")"
    exit 77
fi

# A Wine that runs in an i386 root (the 32-bit tree's run) sees the folder through the root.
if [[ -n ${DBS_WIN32_ROOT:-} ]]; then
    mkdir -p "$DBS_WIN32_ROOT$folder"
    mount --bind "$folder" "$DBS_WIN32_ROOT$folder"
fi
if [[ $system == wine ]]; then
    export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    source "$(dirname "$0")/../support/wine-prefix.sh"
    [[ -f $WINEPREFIX/system.reg ]] || make_wine_prefix "$WINEPREFIX" "$work/wineboot.log" || exit 1
    # The wineserver opens the files: one of this mount namespace, for this test alone.
    wineserver -k 2>/dev/null || true
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    place=$(printf 'Z:%s' "${folder//\//\\}")
    # Wine takes its ANSI code page from the locale: 1250, as on the suite's Czech Windows.
    cli_run() { LC_ALL=cs_CZ.UTF-8 "${DBS_WINE:-wine}" "$cli" --folder "$place" "$@"; }
    # The Windows error of a full disk (ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL), with its text.
    no_space='\b(112|39): '
else
    cli_run() { LC_ALL=C.UTF-8 "$cli" --folder "$folder" "$@"; }
    no_space='No space left on device'
fi

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

printf '[Ini]\r\nSekce=Db\r\nBin=1\r\n' >"$folder/dbsettings.ini"
printf '[Tisk]\r\nTiskarna=A\r\n[Db]\r\nHost=stary\r\nUser=ucetni\r\nDatabase=sklad\r\n' \
    >"$folder/DB.ini"
echo stare-heslo | cli_run set --password-stdin >/dev/null 2>&1 || fail "the first save failed"
printf '[Ini]\r\nSekce=Db\r\nBin=1\r\n' >"$folder/dbsettings.ini"
rm -rf "$work/kept"
mkdir -p "$work/kept"
cp "$folder"/dbsettings.ini "$folder"/DB.ini "$folder"/DB.dat "$work/kept/"

# Every block taken, then what a file of a few bytes more would need.
dd if=/dev/zero of="$folder/fill" bs=4k 2>/dev/null || true
for i in $(seq 1 64); do
    head -c 1024 /dev/zero >"$folder/fill-$i" 2>/dev/null || break
done
echo "free on the tmpfs: $(df --output=avail -B1 "$folder" | tail -1) bytes"

code=0
echo nove-heslo | cli_run set --password-stdin Host=novy User=skladnik Database=archiv \
    MaxSegmentSQL=200000 >/dev/null 2>"$work/err" || code=$?
message=$(tr -d '\r' <"$work/err")
echo "full disk: exit $code, $message"
((code == 3)) || fail "exit $code, not 3"
grep -qE "$no_space" <<<"$message" || fail "the message does not hold the system's no-space error"
grep -q '[ěščřžýáíéůú]' <<<"$message" || fail "the message is not Czech"
for name in dbsettings.ini DB.ini DB.dat; do
    cmp -s "$work/kept/$name" "$folder/$name" || fail "$name changed"
done

rm -f "$folder"/fill*
code=0
echo nove-heslo | cli_run set --password-stdin Host=novy User=skladnik Database=archiv \
    MaxSegmentSQL=200000 >/dev/null 2>"$work/err" || code=$?
((code == 0)) || fail "the save with room again: exit $code, $(cat "$work/err")"
grep -qa '^Host=novy' "$folder/DB.ini" || fail "the save with room again did not write DB.ini"
left=$(find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' |
    grep -vxE 'dbsettings\.ini|DB\.ini|DB\.dat|\..*\.dbsettings\.lock' || true)
[[ -z $left ]] || fail "left beside the files: $left"

umount "$folder"
if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo passed
