#!/bin/bash
# Time per save of a roll-out onto one shared folder: COUNT workstations (500 unless given)
# each save their own section through dbsettings-cli --computer, all at once
# (tests/cli/crowd.sh, which also checks that none failed and nothing was lost). A save's time
# runs from its program's start to its end, the wait for the file's lock included.
#   bench/crowd-save.sh [build folder] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-500}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
/usr/bin/time -f 'whole crowd: %e s wall, %U s user, %S s system' \
    tests/cli/crowd.sh "$build/bin/dbsettings-cli" "$count" "$work/folder" "$work/times" ||
    status=$?
awk '{ print $3 - $2 }' "$work/times" | sort -n | awk '
    { t[NR] = $1 }
    function at(p) { i = int(NR * p + 0.999); return t[i < 1 ? 1 : i] }
    END { printf "per save (s): p50 %.3f  p90 %.3f  p99 %.3f  max %.3f  (%d saves)\n",
          at(0.5), at(0.9), at(0.99), t[NR], NR }'
exit $status
