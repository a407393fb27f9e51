#!/bin/bash
# Layers point one way: nothing outside app/ includes app/. Only app/ itself, its tests (tests/app,
# tests/cli) and the
# checks of the whole program (fuzz targets, screenshots, benchmarks) may. Lists each include
# that breaks the rule and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*app/' -- \
    '*.cpp' '*.h' ':!app/' ':!tests/app/' ':!tests/cli/' ':!tests/fuzz/' ':!tests/screenshots/' ':!bench/' ||
    status=$?
case $status in
0) echo "check-includes: only app/ may include app/" >&2; exit 1 ;;
1) exit 0 ;; # nothing found
*) exit "$status" ;;
esac
