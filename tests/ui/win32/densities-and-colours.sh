#!/bin/bash
# The Win32 windows at every screen density and in the user's colour schemes, in a Wine prefix
# of their own (PREFIX), as an administrator's screen shows them:
#   densities-and-colours.sh PREFIX OUT WINDOWS_TESTS DBSETTINGS_EXE SHOW_EXE
# For 96, 120, 144 and 192 pixels per inch (LogPixels): the window tests that speak of the
# screen's density, then screenshots into OUT/dpi-N. Then, at 96 pixels per inch, screenshots in
# a dark and a high-contrast scheme (Control Panel\Colors) into OUT/colours-dark and
# OUT/colours-contrast, where the group's caption must stand out from its background.
set -euo pipefail
here=$(dirname "$0")
prefix=$1
out=$2
tests=$3
program=$4
show=$5
export WINEPREFIX=$prefix WINEDEBUG=-all
if [[ ! -f $prefix/system.reg ]]; then
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
fi

desktop='HKCU\Control Panel\Desktop'
colours='HKCU\Control Panel\Colors'
scheme_keys=(ButtonFace ButtonText Window WindowText GrayText ButtonShadow ButtonHilight
    ButtonLight ButtonDkShadow Hilight HilightText ActiveTitle TitleText)

# Wine reads these at the first process of a session.
restart() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }

set_scheme() { # VALUES... (one "R G B" per key of scheme_keys, or none to remove them)
    local values=("$@") i
    for i in "${!scheme_keys[@]}"; do
        if ((${#values[@]} == 0)); then
            wine reg delete "$colours" /v "${scheme_keys[$i]}" /f >/dev/null 2>&1 || true
        else
            wine reg add "$colours" /v "${scheme_keys[$i]}" /d "${values[$i]}" /f >/dev/null
        fi
    done
}

trap 'set_scheme; wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null; restart' EXIT

for dpi in 96 120 144 192; do
    echo "== $dpi pixels per inch"
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    restart
    wine "$tests" --gtest_filter='*AtThisDensity*:*DescribesIt*' --gtest_brief=1
    "$here/screenshots.sh" "$out/dpi-$dpi" "$program" "$show" >/dev/null
done

wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
# Dark: light text on dark faces. High contrast: Windows' "High Contrast Black".
dark=('45 45 48' '230 230 230' '30 30 30' '240 240 240' '128 128 128' '20 20 20' '90 90 90'
    '60 60 60' '0 0 0' '0 120 215' '255 255 255' '40 40 40' '240 240 240')
contrast=('0 0 0' '255 255 255' '0 0 0' '255 255 255' '0 255 0' '128 128 128' '255 255 255'
    '255 255 255' '128 128 128' '26 235 255' '0 0 0' '0 0 0' '255 255 255')
for scheme in dark contrast; do
    echo "== colour scheme $scheme"
    declare -n values=$scheme
    set_scheme "${values[@]}"
    restart
    "$here/screenshots.sh" "$out/colours-$scheme" "$program" "$show" >/dev/null
    # The group's caption (" Databáze: ", bold, at 15,16 of the client area, below the frame's
    # title bar): its darkest and lightest pixels, of text and face, must lie far apart. The
    # strip holds the caption's letters alone, not the group's frame.
    shot=$out/colours-$scheme/settings-window.png
    spread=$(convert "$shot" -crop 44x9+30+38 -colorspace Gray -format '%[fx:maxima.r-minima.r]' info:)
    echo "caption contrast: $spread"
    awk -v s="$spread" 'BEGIN { exit !(s > 0.5) }' || { echo "the group's caption is not readable in $scheme"; exit 1; }
done
