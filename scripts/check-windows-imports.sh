#!/bin/bash
# Every function that the programs and the client library of the Windows trees import from
# Windows' own libraries exists in the oldest Windows that the packages support: each is looked
# up in scripts/windows-imports.txt (the minimum Windows that Microsoft's documentation gives
# for it) and must be there and no newer than that oldest version. Functions of newer systems
# are looked up at run time, with a fallback, and so never appear among the imports.
#   check-windows-imports.sh TREE ARCH [TREE ARCH]...        ARCH: x86_64 or i686
set -euo pipefail
cd "$(dirname "$0")/.."
table=scripts/windows-imports.txt
(($# >= 2 && $# % 2 == 0)) || {
    echo "usage: $0 TREE ARCH [TREE ARCH]..." >&2
    exit 2
}

failures=0
while (($#)); do
    tree=$1 arch=$2
    shift 2
    for file in "$tree/bin/dbsettings.exe" "$tree/bin/dbsettings-cli.exe" "$tree/bin/libmySQL.dll"; do
        [[ -f $file ]] || {
            echo "FAIL: $file is missing"
            failures=$((failures + 1))
            continue
        }
        # The rows of the import tables: "LIBRARY FUNCTION", or "LIBRARY #ORDINAL" for an
        # import by number, which names no function to look up.
        "$arch-w64-mingw32-objdump" -p "$file" | awk -v file="$file" '
            /^\tDLL Name: / { library = toupper($3); next }
            library != "" && /^\t[0-9a-f]+\t/ {
                if (NF >= 3) print file, library, $3; else print file, library, "#" $2
            }
            /^$/ { library = "" }'
    done
done >/tmp/windows-imports.$$
trap 'rm -f /tmp/windows-imports.$$' EXIT

# Versions compare part by part: 6.1 < 6.2 < 10.0.14393.
if ! awk '
    function newer(a, b,   x, y, n, i) {
        n = split(a, x, "."); split(b, y, ".")
        for (i = 1; i <= n || i in y; i++) {
            if (x[i] + 0 != y[i] + 0) return x[i] + 0 > y[i] + 0
        }
        return 0
    }
    FNR == NR {
        if ($1 == "oldest") { oldest = $2; oldestName = $0; sub(/^oldest [^ ]+ /, "", oldestName) }
        else if ($1 !~ /^#/ && NF >= 3) version[toupper($1) " " $2] = $3
        next
    }
    {
        checked[$2 " " $3] = 1
        key = $2 " " $3
        if (!(key in version)) { print "FAIL: " $1 " imports " key ", which the table does not name"; bad++ }
        else if (newer(version[key], oldest)) {
            print "FAIL: " $1 " imports " key ", which needs Windows " version[key] \
                ", newer than " oldestName " (" oldest "): look it up at run time"
            bad++
        }
    }
    END {
        if (oldest == "") { print "FAIL: the table states no oldest version"; exit 1 }
        n = 0; for (k in checked) n++
        if (bad) exit 1
        print n " imported functions, each in " oldestName " (" oldest ") or older"
    }' "$table" /tmp/windows-imports.$$; then
    failures=$((failures + 1))
fi
((failures == 0))
