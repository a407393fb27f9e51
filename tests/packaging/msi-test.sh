#!/bin/bash
# The MSI under Wine, as an administrator uses it, in a Wine prefix of the test's own:
#   install-repair  into a suite's folder that holds the settings files; a repair after a
#                   program went missing
#   upgrade         a newer package without INSTALLDIR replaces the installed one in its folder;
#                   the older one is then refused; a rebuild of the newer one with another
#                   INSTALLDIR replaces it there
#   uninstall       the programs go, the folder and its settings files stay
#   default-folder  a silent, logged install without INSTALLDIR, and its uninstall
#   other-bitness   the package replaces one of the other bitness in the suite's folder
# Every step leaves the settings files the same bytes.
#   msi-test.sh CASE WORK BUILD_COMMAND...
# BUILD_COMMAND: the cmake command of the build that makes the package (the upgrade test makes
# its newer package with it). The environment names the package, its version and programs
# (DBS_MSI, DBS_MSI_VERSION, DBS_MSI_NEWER_VERSION, DBS_MSI_PROGRAMS, DBS_BUILD_MSI), its
# platform (DBS_MSI_ARCH, x64 or x86) and Wine. 64-bit Wine installs an x86 package as 64-bit
# Windows does, into "Program Files (x86)" and the registry's 32-bit view, and does not run its
# programs (it has no 32-bit part); 32-bit Wine (the i386 root of scripts/win32-tests.sh) is
# 32-bit Windows: one "Program Files", one view, and the programs run.
set -euo pipefail
case_name=$1 work=$2
shift 2
build_command=("$@")
source "$(dirname "$0")/suite-folder.sh"
rm -rf "$work"
mkdir -p "$work"
read -ra programs <<<"$DBS_MSI_PROGRAMS"
use_wine_prefix "$work/prefix"
drive_c=$WINEPREFIX/drive_c
suite='C:\Sada'
suite_unix=$drive_c/Sada
default_unix="$drive_c/Program Files/dbsettings"
view=/reg:64 other_view=/reg:32
programs_run=yes
if [[ $DBS_MSI_ARCH == x86 && -d "$drive_c/Program Files (x86)" ]]; then
    default_unix="$drive_c/Program Files (x86)/dbsettings"
    view=/reg:32 other_view=/reg:64
    programs_run=""
fi
kept=$work/kept

# msiexec ARGUMENTS...: its exit code; it returns when the installation has ended.
msiexec() {
    local code=0
    "${wine[@]}" msiexec "$@" >"$work/msiexec.log" 2>&1 || code=$?
    return $code
}
expect_msiexec() {
    local code=0
    msiexec "$@" || code=$?
    ((code == 0)) || fail "msiexec $* ended with $code"
}

# installed [VIEW]: "name|version" of each installed product of this package (the uninstall
# entries that Windows Installer writes, in the registry's view of the package's bitness or in
# VIEW; reg prints them in the OEM code page, 852).
installed() {
    "${wine[@]}" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s \
        "${1:-$view}" |
        iconv -f CP852 -t UTF-8 | tr -d '\r' |
        awk -F '    ' '/^HKEY/ { if (name != "") print name "|" version; name = ""; version = "" }
            $2 == "DisplayName" { name = $4 } $2 == "DisplayVersion" { version = $4 }
            END { if (name != "") print name "|" version }' |
        grep '^Nastavení databáze|' || true
}
expect_installed() {
    local now
    now=$(installed)
    [[ $now == "$1" ]] || fail "$2: installed \"$now\", expected \"$1\""
}

# programs_in FOLDER WHEN: each program is there, and dbsettings-cli.exe starts.
programs_in() {
    local folder=$1 when=$2 program shown
    for program in "${programs[@]}"; do
        [[ -f $folder/$program ]] || fail "$when: $program is missing from $folder"
    done
    [[ -f $folder/dbsettings-cli.exe && -n $programs_run ]] || return 0
    shown=$("${wine[@]}" "$folder/dbsettings-cli.exe" --version | tr -d '\r') || true
    [[ $shown == "dbsettings-cli $DBS_VERSION" ]] || fail "$when: --version gives \"$shown\""
}
no_programs_in() {
    local program
    for program in "${programs[@]}"; do
        [[ ! -e $1/$program ]] || fail "$2: $program is still in $1"
    done
}
# suite_shows_its_settings WHEN: the installed dbsettings-cli.exe reads the settings beside it.
suite_shows_its_settings() {
    local shown
    [[ -n $programs_run ]] || return 0
    shown=$("${wine[@]}" "$suite_unix/dbsettings-cli.exe" show | tr -d '\r') || true
    grep -qx 'Host=db.firma.local' <<<"$shown" || fail "$1: show gives \"$shown\""
}

# logged LOG: the verbose log (ANSI code page, 1250) of a successful installation of this
# package: its version, the programs copied, the installation's end with success (1).
logged() {
    local log line program
    [[ -s $1 ]] || fail "log: $1 is missing or empty"
    log=$(iconv -f CP1250 -t UTF-8 "$1" | tr -d '\r') || true
    for line in "Property(S): ProductVersion = $DBS_MSI_VERSION" "Property(S): ARPNOMODIFY = 1"; do
        grep -qxF "$line" <<<"$log" || fail "log: no line \"$line\""
    done
    for program in "${programs[@]}"; do
        grep -q "^File: $program, *Directory: INSTALLDIR" <<<"$log" ||
            fail "log: $program is not logged as installed"
    done
    grep -q '^Action ended [0-9:]*: INSTALL\. Return value 1\.$' <<<"$log" ||
        fail "log: the installation is not logged as ended with success"
}

# guide_links: the guide's links in the Start menu, of all users or (where Wine puts those of a
# package for all users) of the user.
guide_links() {
    find "$drive_c" -path '*/Start Menu/Programs/Návod pro správce (Nastavení databáze).lnk'
}
# Wine names a Unix file in the code set of its locale: without the Czech UTF-8 locale it cannot
# make a file named with Czech letters, as the link is (the MSI's table holds it: msi_tables).
wine_names_czech_files=false
locale -a | grep -qix 'cs_CZ.utf-\?8' && wine_names_czech_files=true
# guide_in FOLDER WHEN: the administrators' guide is installed there, the tree's own, with its
# link in the Start menu.
guide_in() {
    [[ -n $DBS_MSI_GUIDE ]] || return 0
    cmp "$DBS_BUILD_DIR/$DBS_MSI_GUIDE" "$1/$DBS_MSI_GUIDE" ||
        fail "$2: $1/$DBS_MSI_GUIDE is not the tree's guide"
    if ! $wine_names_czech_files; then
        echo "not checked: the guide's link (no locale cs_CZ.UTF-8 on this machine)"
        return 0
    fi
    [[ -n $(guide_links) ]] || fail "$2: the guide has no link in the Start menu"
}

product="Nastavení databáze"
case $case_name in
install-repair)
    suite_files "$suite_unix" "$kept"
    expect_msiexec /i "$DBS_MSI" /qn "INSTALLDIR=$suite"
    settings_unchanged "$suite_unix" "$kept" "install"
    programs_in "$suite_unix" "install"
    guide_in "$suite_unix" "install"
    suite_shows_its_settings "install"
    no_programs_in "$default_unix" "install"
    expect_installed "$product|$DBS_MSI_VERSION" "install"
    settings_unchanged "$suite_unix" "$kept" "the programs run"
    rm "$suite_unix/dbsettings-cli.exe"
    # The property form of msiexec /famus: Wine's msiexec fails /f itself.
    expect_msiexec /i "$DBS_MSI" /qn REINSTALL=ALL REINSTALLMODE=amus
    programs_in "$suite_unix" "repair"
    settings_unchanged "$suite_unix" "$kept" "repair"
    ;;
upgrade)
    suite_files "$suite_unix" "$kept"
    expect_msiexec /i "$DBS_MSI" /qn "INSTALLDIR=$suite"
    newer=$work/dbsettings-$DBS_MSI_NEWER_VERSION.msi
    "${build_command[@]}" -DOUTPUT="$newer" -DVERSION="$DBS_MSI_NEWER_VERSION" -P "$DBS_BUILD_MSI"
    # As a Group Policy assignment does: no INSTALLDIR.
    expect_msiexec /i "$newer" /qn
    expect_installed "$product|$DBS_MSI_NEWER_VERSION" "upgrade"
    programs_in "$suite_unix" "upgrade"
    no_programs_in "$default_unix" "upgrade"
    settings_unchanged "$suite_unix" "$kept" "upgrade"
    code=0
    msiexec /i "$DBS_MSI" /qn "INSTALLDIR=$suite" || code=$?
    # 1603, the end of a failed installation (a launch condition); Wine's exit status keeps its
    # low 8 bits.
    ((code == 1603 % 256)) || fail "the older package ended with $code, not 1603"
    expect_installed "$product|$DBS_MSI_NEWER_VERSION" "older package refused"
    programs_in "$suite_unix" "older package refused"
    settings_unchanged "$suite_unix" "$kept" "older package refused"
    # A rebuild of the same version replaces it too; INSTALLDIR on the command line wins over
    # the remembered folder.
    rebuilt=$work/rebuilt-$DBS_MSI_NEWER_VERSION.msi
    "${build_command[@]}" -DOUTPUT="$rebuilt" -DVERSION="$DBS_MSI_NEWER_VERSION" -P "$DBS_BUILD_MSI"
    expect_msiexec /i "$rebuilt" /qn 'INSTALLDIR=C:\Jinde'
    expect_installed "$product|$DBS_MSI_NEWER_VERSION" "rebuild into another folder"
    programs_in "$drive_c/Jinde" "rebuild into another folder"
    no_programs_in "$suite_unix" "rebuild into another folder"
    settings_unchanged "$suite_unix" "$kept" "rebuild into another folder"
    ;;
uninstall)
    suite_files "$suite_unix" "$kept"
    expect_msiexec /i "$DBS_MSI" /qn "INSTALLDIR=$suite"
    expect_msiexec /x "$DBS_MSI" /qn
    no_programs_in "$suite_unix" "uninstall"
    [[ ! -e $suite_unix/${DBS_MSI_GUIDE:-none} && -z $(guide_links) ]] ||
        fail "uninstall: the guide or its link is still there"
    settings_unchanged "$suite_unix" "$kept" "uninstall"
    expect_installed "" "uninstall"
    ! "${wine[@]}" reg query 'HKLM\Software\dbsettings' $view >/dev/null 2>&1 ||
        fail "uninstall: the folder's record is still in the registry"
    ;;
other-bitness)
    # The package of the other bitness (DBS_OTHER_BITNESS_MSI) in the suite's folder first: this
    # one replaces it there, as both have one upgrade code.
    if [[ ! -f ${DBS_OTHER_BITNESS_MSI:-} ]]; then
        echo "SKIP: no package of the other bitness (-DDBS_OTHER_BITNESS_MSI=...)"
        exit 77
    fi
    suite_files "$suite_unix" "$kept"
    expect_msiexec /i "$DBS_OTHER_BITNESS_MSI" /qn "INSTALLDIR=$suite"
    [[ $(installed "$other_view") == "$product|"* ]] || fail "the other bitness is not installed"
    expect_msiexec /i "$DBS_MSI" /qn "INSTALLDIR=$suite"
    expect_installed "$product|$DBS_MSI_VERSION" "this bitness over the other"
    [[ -z $(installed "$other_view") ]] || fail "the other bitness is still installed"
    programs_in "$suite_unix" "this bitness over the other"
    suite_shows_its_settings "this bitness over the other"
    settings_unchanged "$suite_unix" "$kept" "this bitness over the other"
    ;;
default-folder)
    # Logged, as an administrator's silent install is: /l*v writes every action and property.
    expect_msiexec /i "$DBS_MSI" /qn /l*v 'C:\install.log'
    logged "$drive_c/install.log"
    programs_in "$default_unix" "install without INSTALLDIR"
    expect_installed "$product|$DBS_MSI_VERSION" "install without INSTALLDIR"
    expect_msiexec /x "$DBS_MSI" /qn
    [[ ! -e $default_unix ]] || fail "uninstall: $default_unix is still there"
    expect_installed "" "uninstall"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
finish "$work"
