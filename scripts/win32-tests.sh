#!/bin/bash
# Runs the 32-bit Windows tree's tests (label win32run) on this 64-bit machine, whose kernel runs
# no 32-bit code: the i386 root of scripts/win32-root.sh with its own 32-bit Wine, qemu-i386 for
# its programs through a binfmt_misc entry that is there only while this runs.
#
#   win32-tests.sh BUILD_DIR [CTEST OPTION]...
#
# ctest runs in a network and mount namespace of its own: the private MariaDB server on its
# loopback, a /tmp of its own, and in /usr/bin the root's Wine commands in place of the machine's
# (scripts/win32-wine.sh). Outside it the machine's own 64-bit Wine is untouched. The root stays
# in DBS_WIN32_CACHE (default /var/cache/dbsettings-win32-root) for the next run.
# DBS_WIN32_FONTS=machine shows the machine's fonts in the root in place of its own (Wine's
# only), to see the windows with both.
set -euo pipefail
build=$(realpath "${1:?usage: win32-tests.sh BUILD_DIR [CTEST OPTION]...}")
shift
scripts=$(realpath "$(dirname "$0")")
cache=${DBS_WIN32_CACHE:-/var/cache/dbsettings-win32-root}
root=$cache/root

"$scripts/win32-root.sh" prepare "$cache"
trap '"$scripts/win32-root.sh" unregister' EXIT
"$scripts/win32-root.sh" register "$cache"

tmp=$(mktemp -d /var/tmp/dbsettings-win32.XXXXXX)
trap '"$scripts/win32-root.sh" unregister; rm -rf "$tmp"' EXIT
chmod 1777 "$tmp"

# Inside the namespace: what the root shows of the machine, at the same paths.
inside() {
    ip link set lo up
    local folder clone
    clone=$(realpath "$scripts/..")
    # A clone or build tree in the machine's /tmp stays at its path in the /tmp of its own.
    for folder in "$clone" "$build"; do
        [[ $folder == /tmp/* ]] || continue
        mkdir -p "$tmp/${folder#/tmp/}"
        mountpoint -q "$tmp/${folder#/tmp/}" || mount --bind "$folder" "$tmp/${folder#/tmp/}"
    done
    mount --rbind "$tmp" /tmp
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    # /tmp, the clone (sources, the build trees) and the build tree, if it lies elsewhere.
    for folder in /tmp "$clone" "$build"; do
        mkdir -p "$root$folder"
        mountpoint -q "$root$folder" || mount --rbind "$folder" "$root$folder"
    done
    local name command
    for name in wine wine64 wineserver wineboot winepath msiexec; do
        command=$(command -v "$name") || continue
        mount --bind "$scripts/win32-wine.sh" "$(realpath "$command")"
    done
    [[ ${DBS_WIN32_FONTS:-} != machine ]] || mount --bind /usr/share/fonts "$root/usr/share/fonts"
    export DBS_WIN32_ROOT=$root
    trap end_namespace EXIT
    # The tests that name no prefix share the root's default one: made once here, before they
    # start at once, with one wineserver that stays for the whole run (else each new one would
    # start the prefix's services again, seconds under qemu). The services start here, on a
    # log: started by a test, they would hold its output open, and ctest would wait for them.
    local log=$tmp/wineboot.log
    export WINEDEBUG=-all
    wineboot --init >"$log" 2>&1 || { cat "$log"; exit 1; }
    wineserver -k
    wineserver -p
    wineboot >>"$log" 2>&1 || { cat "$log"; exit 1; }
    unset WINEDEBUG
    ctest --test-dir "$build" --output-on-failure --no-tests=error -L win32run "$@"
}
# What a test left running in the namespace (a wineserver that lingers, the Windows services of
# its prefix) ends with the step, before the binfmt_misc entry goes.
end_namespace() {
    local own pid
    own=$(readlink /proc/self/ns/mnt)
    # Twice: a test's script may start another program while the first round ends it.
    for _ in 1 2; do
        for pid in $(ps -e -o pid=); do
            [[ $pid != "$$" && $(readlink "/proc/$pid/ns/mnt" 2>/dev/null) == "$own" ]] ||
                continue
            kill "$pid" 2>/dev/null || true
        done
        sleep 1
    done
}
export -f inside end_namespace
export root scripts build tmp
unshare --mount --net --propagation private -- /bin/bash -c 'set -euo pipefail; inside "$@"' \
    win32-tests "$@"
