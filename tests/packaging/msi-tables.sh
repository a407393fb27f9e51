#!/bin/bash
# What the MSI's tables promise where Wine cannot show it (Wine runs every install as an
# administrator with a console, never through Group Policy, and shows no window of a silent
# install): a per-machine package for 64-bit or 32-bit Windows (DBS_MSI_ARCH) in Czech (code page 1250, language 1029), the texts
# that Windows shows with the program's icon (DBS_PROGRAM_ICON), INSTALLDIR taken from the command line also when the installation runs
# elevated, and no table that names a file of the folder other than the programs.
# The environment names the package, its version and its programs (see msi-test.sh).
#   msi-tables.sh BUILD_COMMAND...
# BUILD_COMMAND: the cmake command of the build, which makes a second package with the links of
# "Programs and Features" in a folder of its own (DBS_WORK).
set -euo pipefail
source "$(dirname "$0")/suite-folder.sh"
msi=$DBS_MSI
build_command=("$@")
read -ra programs <<<"$DBS_MSI_PROGRAMS"

# rows TABLE: the table's rows without its three header lines, tab-separated.
rows() {
    "$DBS_MSIINFO" export "$msi" "$1" | tr -d '\r' | tail -n +4
}
# property NAME
property() {
    rows Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'
}
expect() {
    [[ $2 == "$3" ]] || fail "$1: \"$2\", expected \"$3\""
}

summary=$("$DBS_MSIINFO" suminfo "$msi")
# The platform's name in the summary, the folder of its programs, and the component attribute
# of 64 bits (256).
platform=x64 program_files=ProgramFiles64Folder bits64=256
if [[ $DBS_MSI_ARCH == x86 ]]; then
    platform=Intel program_files=ProgramFilesFolder bits64=0
fi
expect "template (platform;language)" "$(sed -n 's/^Template: //p' <<<"$summary")" \
    "$platform;1029"
expect "author" "$(sed -n 's/^Author: //p' <<<"$summary")" "Autoři programu dbsettings"
expect "code page" "$("$DBS_MSIINFO" export "$msi" _ForceCodepage | tr -d '\r\0' | tail -1)" \
    $'1250\t_ForceCodepage'

# Table, property, value.
while IFS='|' read -r name value; do
    expect "property $name" "$(property "$name")" "$value"
done <<EOT
ALLUSERS|1
ProductName|Nastavení databáze
Manufacturer|Autoři programu dbsettings
ProductLanguage|1029
ProductVersion|$DBS_MSI_VERSION
UpgradeCode|{5130B53C-EEE8-4849-8C7C-A4B1369ABC0F}
SecureCustomProperties|OLDER_VERSION_FOUND;NEWER_VERSION_FOUND;INSTALLDIR
ARPNOMODIFY|1
ARPURLINFOABOUT|$DBS_MSI_URL_INFO_ABOUT
ARPHELPLINK|$DBS_MSI_HELP_LINK
ARPPRODUCTICON|dbsettings.ico
EOT

# The icon of "Programs and Features": the program's icon file, as it is.
expect "icons" "$(rows Icon | cut -f1)" dbsettings.ico
"$DBS_MSIINFO" extract "$msi" Icon.dbsettings.ico | cmp -s - "$DBS_PROGRAM_ICON" ||
    fail "the icon dbsettings.ico is not $DBS_PROGRAM_ICON"

# The programs, each its own component of the package's bitness, in INSTALLDIR, versioned as
# their version resources say (Czech and English).
expect "files" "$(rows File | cut -f3,5,6 | sort)" \
    "$({ printf "%s\t$DBS_FILE_VERSION\t1029,1033\n" "${programs[@]}"
        [[ -z $DBS_MSI_GUIDE ]] || printf '%s\t\t\n' "$DBS_MSI_GUIDE"; } | sort)"
# The guide's link in the Start menu (of all users) opens the installed page itself.
if [[ -n $DBS_MSI_GUIDE ]]; then
    expect "links" "$(rows Shortcut | cut -f1-5)" "$(printf '%s\t%s\t%s\t%s\t%s' GuideShortcut \
        ProgramMenuFolder 'NAVOD|Návod pro správce (Nastavení databáze)' Guide '[#GuideHtml]')"
fi
while IFS=$'\t' read -r component _ directory attributes _ _; do
    expect "64-bit attribute of $component" $((attributes & 256)) $bits64
    expect "folder of $component" "$directory" INSTALLDIR
done < <(rows Component)
expect "folder INSTALLDIR" "$(rows Directory | awk -F '\t' '$1 == "INSTALLDIR"')" \
    "INSTALLDIR"$'\t'"$program_files"$'\t'"dbsettings"
# Nothing removes, creates or writes any other file or folder.
for table in RemoveFile CreateFolder IniFile RemoveIniFile DuplicateFile MoveFile; do
    expect "rows of $table" "$("$DBS_MSIINFO" export "$msi" "$table" 2>/dev/null |
        tr -d '\r' | tail -n +4)" ""
done
# INSTALLDIR of the command line wins over the remembered folder (51: sets a property).
expect "custom actions" "$(rows CustomAction | cut -f1-4)" "$(printf '%s\t51\t%s\t%s\n' \
    KeepCommandLineFolder CMDLINE_INSTALLDIR '[INSTALLDIR]' \
    TakeCommandLineFolder INSTALLDIR '[CMDLINE_INSTALLDIR]')"
# The one registry value: the folder, for an upgrade or repair without INSTALLDIR.
expect "registry" "$(rows Registry | cut -f2-5)" \
    $'2\tSoftware\\dbsettings\tInstallDir\t[INSTALLDIR]'

# An older or equal version is removed (768: including both ends); a newer one is only found,
# and then the launch condition refuses the installation with a Czech message.
expect "upgrade" "$(rows Upgrade | cut -f2,3,5,7 | sort)" \
    "$(printf '0.0.0\t%s\t768\tOLDER_VERSION_FOUND\n%s\t\t2\tNEWER_VERSION_FOUND' \
        "$DBS_MSI_VERSION" "$DBS_MSI_VERSION")"
refusal="Již je nainstalována novější verze programu [ProductName]. Instalace skončila."
# Windows older than 7 (VersionNT 601) is refused with a Czech message too; an installed
# package can always be removed.
too_old="Program [ProductName] vyžaduje Windows 7 nebo novější. Instalace skončila."
expect "launch conditions" "$(rows LaunchCondition | sort)" \
    "$(printf '%s\t%s\n' 'Installed OR VersionNT >= 601' "$too_old" \
        'NOT NEWER_VERSION_FOUND' "$refusal" | sort)"
# in_order TABLE ACTION...: the actions come in this order in the sequence TABLE.
in_order() {
    local table=$1 action previous=-1 at
    shift
    for action in "$@"; do
        at=$(rows "$table" | awk -F '\t' -v a="$action" '$1 == a { print $3 }')
        [[ -n $at ]] && ((at > previous)) || fail "$table: $* are not in this order"
        previous=${at:-$previous}
    done
}
# The old product goes before anything of the new one is installed.
in_order InstallExecuteSequence InstallValidate RemoveExistingProducts InstallInitialize
# The folder of the command line is taken back right after the search for the installed one.
for table in InstallUISequence InstallExecuteSequence; do
    in_order $table KeepCommandLineFolder AppSearch TakeCommandLineFolder CostFinalize
done

# The links of "Programs and Features" where the build gives them (a package of its own).
rm -rf "$DBS_WORK"
mkdir -p "$DBS_WORK"
msi=$DBS_WORK/links.msi
"${build_command[@]}" -DOUTPUT="$msi" -DVERSION="$DBS_MSI_VERSION" \
    -DURL_INFO_ABOUT=https://sada.example/dbsettings -DHELP_LINK=https://sada.example/podpora \
    -P "$DBS_BUILD_MSI" >/dev/null
expect "ARPURLINFOABOUT given" "$(property ARPURLINFOABOUT)" https://sada.example/dbsettings
expect "ARPHELPLINK given" "$(property ARPHELPLINK)" https://sada.example/podpora

((failures == 0)) || exit 1
rm -rf "$DBS_WORK"
echo "passed"
