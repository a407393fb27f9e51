#!/bin/bash
# The version resource of each Windows program, read back as Explorer and the inventories read
# it: every value of the Czech (0405, 1250) and English (0409, 1200) blocks, the fixed version
# fields, the translation list, and the manifest still beside it; and the icon of dbsettings.exe,
# which Explorer shows: its first icon group, the program's icon file (DBS_PROGRAM_ICON) with its
# five sizes.
#   version-resource.sh PROGRAM.exe...   (DBS_VERSION: the project's version, e.g. 0.1)
set -euo pipefail
source "$(dirname "$0")/suite-folder.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

IFS=. read -ra fields <<<"$DBS_VERSION"
while ((${#fields[@]} < 4)); do fields+=(0); done
version=$(IFS=.; echo "${fields[*]}")

# description NAME LANGUAGE: the program's FileDescription in that language.
description() {
    case $1/$2 in
    dbsettings-cli/cs) echo "Nastavení databáze z příkazové řádky" ;;
    dbsettings-cli/en) echo "Database settings from the command line" ;;
    dbsettings/cs) echo "Nastavení databáze" ;;
    dbsettings/en) echo "Database settings" ;;
    esac
}

# program_icon PROGRAM.exe: the first icon group is group 1, the icon file as it is. wrestool
# writes a group out as an icon file followed by as many zero bytes as the group's own size.
program_icon() {
    local first icons size expect actual
    first=$(wrestool -l --type=14 "$1" | head -1)
    [[ $first == "--type=14 --name=1 "* ]] || fail "dbsettings: the first icon group is \"$first\""
    icons=$(wrestool -l --type=3 "$1" | wc -l)
    ((icons == 5)) || fail "dbsettings: $icons icons, not 5"
    wrestool -x --type=14 --name=1 "$1" >"$work/icon"
    size=$(stat -c %s "$DBS_PROGRAM_ICON")
    cmp -s -n "$size" "$work/icon" "$DBS_PROGRAM_ICON" &&
        ! tail -c +$((size + 1)) "$work/icon" | tr -d '\0' | grep -q . ||
        fail "dbsettings: its icon is not $DBS_PROGRAM_ICON"
    expect=$(printf '%s\n' 16 24 32 48 256 | awk '{ print $1 "x" $1 "@32" }')
    actual=$(icotool -l "$work/icon" |
        sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2@\3/')
    [[ $actual == "$expect" ]] || fail "dbsettings: icons of" $actual
}

for program in "$@"; do
    name=$(basename "$program" .exe)
    wrestool -x --raw --type=16 "$program" >"$work/version" || fail "$name: no version resource"
    actual=$("$(dirname "$0")/version-info.py" "$work/version" | sort) ||
        fail "$name: version resource unreadable"
    expected=$(sort <<EOT
fixed	FileVersion	$version
fixed	ProductVersion	$version
Translation	0405,1250 0409,1200
040504E2	CompanyName	Autoři programu dbsettings
040504E2	FileDescription	$(description "$name" cs)
040504E2	FileVersion	$version
040504E2	InternalName	$name
040504E2	LegalCopyright	Copyright © Autoři programu dbsettings
040504E2	OriginalFilename	$name.exe
040504E2	ProductName	Nastavení databáze
040504E2	ProductVersion	$version
040904B0	CompanyName	The dbsettings authors
040904B0	FileDescription	$(description "$name" en)
040904B0	FileVersion	$version
040904B0	InternalName	$name
040904B0	LegalCopyright	Copyright © The dbsettings authors
040904B0	OriginalFilename	$name.exe
040904B0	ProductName	Database settings
040904B0	ProductVersion	$version
EOT
)
    [[ $actual == "$expected" ]] || fail "$name: version resource differs:"$'\n'"$(diff \
        <(echo "$expected") <(echo "$actual"))"
    # The manifest (type 24, resource 1) stays: common controls 6, long paths.
    wrestool -x --raw --type=24 --name=1 "$program" | grep -q '<assembly' ||
        fail "$name: the manifest is gone"
    if [[ $name == dbsettings ]]; then
        program_icon "$program"
    fi
done

((failures == 0)) || exit 1
echo "passed"
