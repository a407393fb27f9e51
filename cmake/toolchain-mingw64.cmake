# Cross build for Windows with MinGW-w64; the 64-bit programs and tests run under Wine.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#       [-DDBS_WINDOWS_ARCH=i686] [-DDBS_GUI=OFF]
# DBS_WINDOWS_ARCH is x86_64 (64-bit, the default) or i686 (32-bit: the suite's own
# libmySQL.dll is, and a process loads only a library of its own bitness). This machine's
# kernel runs no 32-bit code: a 32-bit tree's tests run in the i386 root of
# scripts/win32-tests.sh, whose Wine takes the place of the machine's there.
if(NOT DBS_WINDOWS_ARCH)
    set(DBS_WINDOWS_ARCH x86_64)
endif()
if(NOT DBS_WINDOWS_ARCH MATCHES "^(x86_64|i686)$")
    message(FATAL_ERROR "DBS_WINDOWS_ARCH is x86_64 or i686, not ${DBS_WINDOWS_ARCH}")
endif()
set(DBS_WINDOWS_ARCH ${DBS_WINDOWS_ARCH} CACHE STRING "x86_64 or i686")
# The checks that CMake compiles in projects of their own see the same architecture.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DBS_WINDOWS_ARCH)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${DBS_WINDOWS_ARCH})

set(dbs_mingw_triplet ${DBS_WINDOWS_ARCH}-w64-mingw32)
# The posix thread model: std::thread, std::mutex and std::condition_variable need it.
set(CMAKE_C_COMPILER ${dbs_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${dbs_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${dbs_mingw_triplet}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${dbs_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A Qt for Windows is found where CMAKE_PREFIX_PATH points.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The compiler's own run-time libraries go into each program, so that a program runs from any
# folder without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(DBS_WINE NAMES wine64 wine REQUIRED)
# Wine's own diagnostics would bury the tests' output.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all ${DBS_WINE})
