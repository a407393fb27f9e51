#!/bin/bash
# Installs what is missing, checks the format, then builds and tests three trees, each with
# warnings as errors:
#   build        the program as shipped; every test, the fuzz run included
#   build-asan   AddressSanitizer and UndefinedBehaviorSanitizer; every test but the fuzz run,
#                which builds its own sanitized tree and is the same in every tree
#   build-nogui  without the windows: the core and its tests, with no Qt Widgets
#   build-windows  the core and dbsettings-cli.exe for Windows (MinGW-w64), tests under Wine;
#                  after build, whose dbsettings-cli it compares with. Its client library
#                  (MariaDB Connector/C as libmySQL.dll) is a step of its own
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
# build_tree DIR [CMAKE_OPTION...] [--target TARGET]
build_tree() {
    local dir=$1 options=() target=()
    shift
    while [[ $# -gt 0 ]]; do
        if [[ $1 == --target ]]; then
            target=(--target "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    cmake -S . -B "$dir" -G Ninja -DDBS_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" "${target[@]}"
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
windows_options=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DDBS_GUI=OFF)
# The client library for Windows first, so that its time shows on its own.
step "Windows client library" build_tree build-windows "${windows_options[@]}" --target connector_c
step "Windows build" build_tree build-windows "${windows_options[@]}"
step "Windows tests under Wine" run_tests build-windows

printf '%s\n' "== time per step" "${summary[@]}"
