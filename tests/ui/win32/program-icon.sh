#!/bin/bash
# The icon of dbsettings.exe's settings window as the X server gets it from Wine: Wine hands the
# window's small and large icon (WM_SETICON) to X as _NET_WM_ICON, and each of them must be,
# pixel for pixel, the picture of that size in the program's icon file.
#   program-icon.sh DBSETTINGS_EXE ICON_FILE
# Wine runs with the prefix of WINEPREFIX and the code page of LC_ALL (cs_CZ: 1250).
set -euo pipefail
source "$(dirname "$0")/wine-windows.sh"
program=$1
icon_file=$2
folder=$(mktemp -d /tmp/dbsettings-win32-icon-XXXXXX)
trap 'kill ${app:-} 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$folder"' EXIT

cp "$program" "$folder/dbsettings.exe"
to_suite >"$folder/dbsettings.ini" <<<'[Ini]'
(cd "$folder" && LC_ALL=$wine_locale exec wine "$folder/dbsettings.exe") &
app=$!
window=$(focus_window "Nastavení databáze")
xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$folder/shown"
xdotool key Escape
wait_end

python3 - "$folder/shown" "$icon_file" <<'PYTHON'
import struct
import sys

# _NET_WM_ICON: width, height and that many ARGB pixels, row by row, for each picture.
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
shown = {}
while numbers:
    width, height = numbers[0], numbers[1]
    shown[(width, height)] = numbers[2:2 + width * height]
    numbers = numbers[2 + width * height:]

# The icon file's pictures stored as bitmaps (all but the largest, a PNG): a 40-byte header,
# then BGRA rows from the bottom up.
data = open(sys.argv[2], "rb").read()
pictures = {}
for k in range(struct.unpack_from("<H", data, 4)[0]):
    width, height, _, _, _, _, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
    if data[offset:offset + 4] != struct.pack("<I", 40):
        continue
    pixels = []
    for y in reversed(range(height)):
        for x in range(width):
            b, g, r, a = data[offset + 40 + 4 * (y * width + x):][:4]
            pixels.append(a << 24 | r << 16 | g << 8 | b)
    pictures[(width, height)] = pixels

sizes = sorted(shown)
print("shown:", " ".join(f"{w}x{h}" for w, h in sizes))
failed = sizes != [(16, 16), (32, 32)]
for size in sizes:
    if shown[size] != pictures.get(size):
        print(f"the {size[0]}x{size[1]} picture is not the icon file's")
        failed = True
sys.exit(1 if failed else 0)
PYTHON
echo "passed"
