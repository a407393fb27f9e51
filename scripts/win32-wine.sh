#!/bin/bash
# Wine's commands (wine, wineserver, wineboot, winepath, msiexec) of the i386 root that
# scripts/win32-tests.sh lays over the machine's own inside its namespace: the command of the
# name this was started by, run in the root (DBS_WIN32_ROOT) in the current folder, which the
# namespace shows at the same path there.
set -euo pipefail
root=${DBS_WIN32_ROOT:?the i386 root is not set}
name=$(basename "$0")
# The root's Wine is 32-bit only; its wine runs what the 64-bit one would.
[[ $name != wine64 ]] || name=wine
exec chroot "$root" /bin/sh -c 'cd "$1" 2>/dev/null || cd /; shift; exec "$@"' in-root "$PWD" \
    "/usr/bin/$name" "$@"
