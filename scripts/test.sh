#!/bin/bash
# Installs what is missing, checks the format, then builds and tests three trees, each with
# warnings as errors:
#   build        the program as shipped; every test, the fuzz run included
#   build-asan   AddressSanitizer and UndefinedBehaviorSanitizer; every test but the fuzz run,
#                which builds its own sanitized tree and is the same in every tree
#   build-nogui  without the windows: the core and its tests, with no Qt Widgets
#   build-windows  the core, dbsettings-cli.exe and dbsettings.exe (the Win32 windows) for
#                  Windows (MinGW-w64), tests under Wine; after build, whose dbsettings-cli
#                  and dbsettings it compares with
# Each step prints how long it took; a summary of all steps ends the run.
# DBS_CHECK_INCLUDES=1 also checks that nothing outside app/ includes app/.
set -euo pipefail
cd "$(dirname "$0")/.."
: "${DBS_CHECK_INCLUDES:=1}"
# Warnings are errors in every tree, also in the one the fuzz run builds for itself.
export CI=true

summary=()
step() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    summary+=("$(printf '%5d s  %s' $((SECONDS - start)) "$name")")
    echo "== $name: $((SECONDS - start)) s"
}
build_tree() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DDBS_WERROR=ON "$@" >/dev/null
    cmake --build "$dir"
}
run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j2 "${@:2}"
}

step "install check" scripts/install-deps.sh
step "format check" scripts/format.sh --check
if [[ $DBS_CHECK_INCLUDES == 1 ]]; then
    step "include check" scripts/check-includes.sh
fi

step "build" build_tree build
step "tests" run_tests build
step "sanitizer build" build_tree build-asan -DDBS_SANITIZE=ON
step "sanitizer tests" run_tests build-asan -LE fuzz
step "build without windows" build_tree build-nogui -DDBS_GUI=OFF
step "tests without windows" run_tests build-nogui -LE fuzz
step "Windows build" build_tree build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
    -DDBS_GUI=ON
step "Windows tests under Wine" run_tests build-windows

printf '%s\n' "== time per step" "${summary[@]}"
