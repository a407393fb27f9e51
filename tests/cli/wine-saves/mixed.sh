#!/bin/bash
# Linux and Windows writers saving their own sections of one DB.ini at once, as Windows
# workstations and the file server's Linux host do in one shared folder: both take the same
# lock, so no save may fail, no section or key may be lost, and nothing may stay beside the
# files.
#   mixed.sh CLI STANDIN WORK
# DBS_LINUX_CLI_PROGRAM: the Linux dbsettings-cli; DBS_MIXED_SAVES: saves per workstation (20).
source "$(dirname "$0")/support.sh"
windows="W1 W2 W3 W4 W5"
linux="L1 L2 L3 L4 L5"
saves=${DBS_MIXED_SAVES:-20}

use_prefix prefix
new_suite prefix
rm -rf "$work/results"
start=$SECONDS
writers prefix "$windows" "$saves"
writers linux "$linux" "$saves"
wait "${writer_pids[@]}"
echo "$((SECONDS - start)) s for the saves"
check_crowd "$windows $linux" "$saves"
left=$(leftovers)
[[ -z $left ]] || fail "left beside the files: $left"
finish
