#!/bin/bash
# The Wine prefix that the package tests copy, each into its work folder, so that Wine sets up
# a prefix once per run instead of once per test (some 15 seconds each).
#   wine-template.sh create|remove FOLDER
set -euo pipefail
folder=$2
rm -rf "$folder"
[[ $1 == remove ]] && exit 0
# Wine sets up a prefix only in a folder whose parent exists.
mkdir -p "$folder"
export WINEPREFIX=$folder WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$DBS_WINE" wineboot -i >/dev/null 2>&1
wineserver -w
