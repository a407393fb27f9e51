# dbs_add_test(NAME SOURCES ... [LIBS ...] [ARGS ...] [MARIADB] [WIDGETS])
# Adds a GoogleTest executable and its ctest entry. Widgets run on Qt's offscreen platform.
# MARIADB: the test needs the private MariaDB server that the `mariadb` fixture starts;
# tests/support/TestServer.h reads how to reach it. Label `server`.
# ARGS: arguments of the test program, such as a --gtest_filter.
# WIDGETS: the test shows Qt widgets. Label `widgets`; left out of a build without the windows.
# The leaks that are not ours, for the tests of a sanitized build.
set(DBS_SANITIZER_ENV)
if(DBS_SANITIZE)
    set(DBS_SANITIZER_ENV "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp")
elseif(DBS_TSAN)
    # A report fails the test that ran into it.
    set(DBS_SANITIZER_ENV
        "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${CMAKE_SOURCE_DIR}/tests/support/tsan.supp")
endif()

function(dbs_add_test name)
    cmake_parse_arguments(ARG "MARIADB;WIDGETS" "" "SOURCES;LIBS;ARGS" ${ARGN})
    if(ARG_WIDGETS AND NOT DBS_GUI)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dbs_compile_flags dbs_testsupport ${ARG_LIBS} GTest::gtest
        GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} ${ARG_ARGS})
    set(env "QT_QPA_PLATFORM=offscreen" "DBS_TEST_SERVER_ENV=${DBS_TEST_SERVER_DIR}/server.env"
        "DBS_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
    list(APPEND env ${DBS_SANITIZER_ENV})
    if(WIN32)
        # Wine takes its ANSI code page from the locale: 1250, as on the suite's Czech Windows.
        list(APPEND env "LC_ALL=cs_CZ.UTF-8")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    set(labels)
    if(ARG_MARIADB)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED mariadb)
        list(APPEND labels server)
    endif()
    if(ARG_WIDGETS)
        list(APPEND labels widgets)
    endif()
    if(labels)
        set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
endfunction()
