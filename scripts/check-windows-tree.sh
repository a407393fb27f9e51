#!/bin/bash
# What the programs and the client library of a Windows tree must be, read from the files
# without running them (this machine runs no 32-bit code):
#   - dbsettings.exe, dbsettings-cli.exe and libmySQL.dll are PE files of the tree's bitness;
#   - they import only Windows' own libraries (MinGW's run-time is inside the programs);
#   - libmySQL.dll exports every entry point of the binding (clientlib/mysql.h) by its plain
#     name, as GetProcAddress looks it up, but those of older libraries that newer ones dropped.
#   check-windows-tree.sh TREE ARCH        ARCH: x86_64 or i686
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1 arch=$2
case $arch in
x86_64) format=pei-x86-64 ;;
i686) format=pei-i386 ;;
*)
    echo "ARCH is x86_64 or i686, not $arch" >&2
    exit 2
    ;;
esac
objdump=$arch-w64-mingw32-objdump
files=("$tree/bin/dbsettings.exe" "$tree/bin/dbsettings-cli.exe" "$tree/bin/libmySQL.dll")
# Windows' own libraries, in upper case.
windows_libraries=(ADVAPI32.DLL BCRYPT.DLL COMCTL32.DLL CRYPT32.DLL GDI32.DLL KERNEL32.DLL
    MSVCRT.DLL OLE32.DLL OLEACC.DLL SECUR32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL UXTHEME.DLL
    WS2_32.DLL)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for file in "${files[@]}"; do
    [[ -f $file ]] || {
        fail "$file is missing"
        continue
    }
    found=$("$objdump" -f "$file" | sed -n 's/.*file format //p')
    [[ $found == "$format" ]] || fail "$file is $found, not $format"
    while read -r library; do
        [[ " ${windows_libraries[*]} " == *" ${library^^} "* ]] || fail "$file imports $library"
    done < <("$objdump" -p "$file" | sed -n 's/^\tDLL Name: //p')
done

# The exported names: the rows of the export table's name pointers.
exports=$("$objdump" -p "$tree/bin/libmySQL.dll" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p')
decorated=$(grep '@' <<<"$exports" || true)
[[ -z $decorated ]] || fail "libmySQL.dll exports decorated names: $(echo $decorated)"
# The binding's entry points, and those declared only for older libraries.
binding=$(sed -n '/define DBS_CLIENT_LIBRARY_ENTRY_POINTS/,/^$/s/.*X(\([a-z_]*\)).*/\1/p' \
    clientlib/mysql.h)
older=$(sed -n '/^namespace old_client_api/,/^}/s/.* STDCALL \([a-z_]*\)(.*/\1/p' \
    clientlib/mysql.h)
[[ -n $binding && -n $older ]] || fail "no entry points read from clientlib/mysql.h"
count=0
for name in $binding; do
    grep -qx "$name" <<<"$older" && continue
    grep -qx "$name" <<<"$exports" || fail "libmySQL.dll does not export $name"
    count=$((count + 1))
done

((failures == 0)) || exit 1
echo "$tree: ${files[*]##*/} are $format and import only Windows' libraries;" \
    "libmySQL.dll exports $(wc -l <<<"$exports") plain names, the binding's $count among them"
