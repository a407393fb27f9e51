#!/bin/bash
# Installs what is missing, checks the format and the layers' includes, then builds and tests
# these trees, each with warnings as errors:
#   build          the program as shipped; every test, the fuzz run included
#   build-asan     AddressSanitizer and UndefinedBehaviorSanitizer; every test but the fuzz run,
#                  which builds its own sanitized tree and is the same in every tree
#   build-tsan     ThreadSanitizer; the tests that run threads: the client library's thread,
#                  the window thread's waits, the connection tests, two writers of one file
#   build-nogui    without the windows: the core and its tests, with no Qt Widgets
#   build-windows-x86  the same for 32-bit Windows, the suite's own bitness: built, its files
#                  checked (scripts/check-windows-tree.sh) and its packages installed by the
#                  machine's 64-bit Wine; at the end its tests (label win32run) under 32-bit
#                  Wine in an i386 root through qemu-i386 (scripts/win32-tests.sh), since this
#                  machine's kernel runs no 32-bit code
#   build-windows  the core, dbsettings-cli.exe and dbsettings.exe (the Win32 windows) for
#                  64-bit Windows (MinGW-w64), tests under Wine; after build, whose
#                  dbsettings-cli and dbsettings it compares with. Its client library
#                  (MariaDB Connector/C as libmySQL.dll) is a step of its own, as is that of
#                  build-windows-x86, whose tests of the other bitness it serves
# The packages are built and tried by the tests of their trees (label package): the .tar.gz and
# the .deb (installed with dpkg, as root) in build (and, with dbsettings-cli only, build-nogui),
# the ZIP and the MSI in build-windows (also signed with a test CA and verified),
# the MSI's install, repair, upgrade and uninstall under Wine (label msi). Then build and
# build-windows build their packages' programs again in another folder, and what they ship must
# be the same bytes.
# Each step prints how long it took; a summary of all steps ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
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
# build_tree DIR [CMAKE OPTION]... [-- BUILD OPTION...]
build_tree() {
    local dir=$1 options=() build=()
    shift
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    (($#)) && shift && build=("$@")
    cmake -S . -B "$dir" -G Ninja -DDBS_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" "${build[@]}"
}
run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j2 "${@:2}"
}

step "install check" scripts/install-deps.sh
step "format check" scripts/format.sh --check
step "include check" scripts/check-includes.sh
# The i386 root of the 32-bit tree's last step is made meanwhile: minutes on a fresh machine,
# mostly downloads and qemu on one core; quick when it is kept.
win32_cache=${DBS_WIN32_CACHE:-/var/cache/dbsettings-win32-root}
mkdir -p "$win32_cache"
scripts/win32-root.sh prepare "$win32_cache" >"$win32_cache/prepare.log" 2>&1 &
win32_root=$!

step "build" build_tree build
step "tests" run_tests build
step "sanitizer build" build_tree build-asan -DDBS_SANITIZE=ON
step "sanitizer tests" run_tests build-asan -LE fuzz
# The tests whose code runs on more than one thread, and what they need built.
threaded_tests=(clientlib_tests clientlib_server_tests sql_connection_tests sql_server_tests
    ui_qt_progress_tests settings_window_connection_tests
    cli_connection_tests platform_tests)
step "thread sanitizer build" build_tree build-tsan -DDBS_TSAN=ON -- --target "${threaded_tests[@]}"
# One at a time: the window tests bound how long the window thread may go unserved, and the
# sanitizer slows every thread several times over.
step "thread sanitizer tests" run_tests build-tsan -j1 -R "^($(IFS='|'; echo "${threaded_tests[*]}"))\$"
step "build without windows" build_tree build-nogui -DDBS_GUI=OFF
step "tests without windows" run_tests build-nogui -LE fuzz
windows_options=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DDBS_GUI=ON
    -DDBS_LINUX_CLI="$PWD/build/bin/dbsettings-cli")
# Each Windows tree's tests of a library of the other bitness take the other tree's libmySQL.dll.
client_dll=connector-c/connector_c/build/libmariadb/libmariadb.dll
windows32_options=("${windows_options[@]}" -DDBS_WINDOWS_ARCH=i686
    -DDBS_OTHER_BITNESS_CLIENT_DLL="$PWD/build-windows/$client_dll"
    -DDBS_GUIDE_SCREENSHOTS="$PWD/build-windows/doc/navod/screenshots")
# The 32-bit tree's guide shows the windows of the 64-bit tree's programs, the same code, since
# the 32-bit programs run only at the end, in the i386 root: the 64-bit tree photographs them
# first (its guide).
step "Windows guide pictures" build_tree build-windows "${windows_options[@]}" -- --target guide
# The 32-bit tree is built and checked here; its packages are tried as far as 64-bit Wine's
# msiexec installs them. Its programs run at the end, in an i386 root (wine32 is never installed
# on this machine: it would take over the 64-bit programs too). The client library first, so
# that its time shows on its own.
step "Windows 32-bit client library" build_tree build-windows-x86 "${windows32_options[@]}" \
    -- --target connector_c
step "Windows 32-bit build" build_tree build-windows-x86 "${windows32_options[@]}"
step "Windows 32-bit checks" scripts/check-windows-tree.sh build-windows-x86 i686
step "Windows 32-bit packages" run_tests build-windows-x86 -L package
# The 64-bit tree's MSI also replaces the 32-bit one.
windows64_options=("${windows_options[@]}"
    -DDBS_OTHER_BITNESS_CLIENT_DLL="$PWD/build-windows-x86/$client_dll"
    -DDBS_OTHER_BITNESS_MSI="$(echo "$PWD"/build-windows-x86/packages/dbsettings-*-win32.msi)")
step "Windows client library" build_tree build-windows "${windows64_options[@]}" -- --target connector_c
step "Windows build" build_tree build-windows "${windows64_options[@]}"
step "Windows checks" scripts/check-windows-tree.sh build-windows x86_64
# Every imported function of both trees exists in the oldest Windows supported.
step "Windows imports check" scripts/check-windows-imports.sh build-windows-x86 i686 build-windows x86_64
step "Windows tests under Wine" run_tests build-windows
# The 32-bit tree's tests under 32-bit Wine in an i386 root, made once in a cache folder outside
# the clone, through qemu-i386 and a binfmt_misc entry that lasts as long as the step. Left
# out, for the time they take there (scripts/win32-tests.sh runs them by hand): the killed and
# crowded saves, the mixed crowd, the windows at four densities in both font sets, whose code
# the 64-bit tree runs, and the fault matrix, whose strace would see qemu's calls, not Wine's. A failed
# test is tried once more: under qemu a Wine process at times ends on a signal that qemu says
# no handler took ("qemu: uncaught target signal 3 (Quit)"), before the test's own output.
win32_tests() {
    wait "$win32_root" || { cat "$win32_cache/prepare.log"; return 1; }
    local left_out=(cli_save_kills cli_save_crowd cli_save_mixed cli_syscall_faults
        ui_win32_densities_and_colours ui_win32_densities_wine_fonts)
    scripts/win32-tests.sh build-windows-x86 -j2 --repeat until-pass:2 \
        -E "^($(IFS='|'; echo "${left_out[*]}"))\$"
}
step "Windows 32-bit tests in an i386 root" win32_tests
# The shipped files of build and build-windows again, from a copy of the sources in another
# folder: the same bytes (scripts/build-again.sh).
build_again() {
    scripts/build-again.sh build -DDBS_WERROR=ON
    scripts/build-again.sh build-windows -DDBS_WERROR=ON "${windows64_options[@]}"
}
step "packages built again" build_again
step "packages" ls -l build/packages/*.tar.gz build-windows/packages/*.zip \
    build-windows/packages/*.msi build-windows-x86/packages/*.zip build-windows-x86/packages/*.msi

printf '%s\n' "== time per step" "${summary[@]}"
