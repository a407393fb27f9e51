#!/bin/bash
# Layers point one way. Two checks, each listing what breaks it:
#  1. Nothing below the settings model includes settings/, ui/ or cli/, and settings/ includes
#     neither ui/ nor cli/. (The front ends, tests, and benchmarks may include what is below.)
#  2. No Qt header outside ui/qt/ and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
failed=0
check() {
    local message=$1 pattern=$2
    shift 2
    local status=0
    git grep -n -E "$pattern" -- "$@" || status=$?
    case $status in
    0) echo "check-includes: $message" >&2; failed=1 ;;
    1) ;; # nothing found
    *) exit "$status" ;;
    esac
}

check "the layers below settings/ include no layer above them" \
    "${include}(settings|ui|cli)/" 'platform/' 'common/' 'clientlib/' 'sql/'
check "settings/ includes no front end" "${include}(ui|cli)/" 'settings/'
check "no Qt header outside ui/qt/ and the tests" "${include}Q" \
    '*.cpp' '*.h' ':!ui/qt/' ':!tests/' ':!bench/'
exit "$failed"
