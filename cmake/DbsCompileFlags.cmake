# The one place that decides how our own code is compiled. Every target of ours links
# dbs_compile_flags; third-party headers come in as system headers, so their warnings stay out.
#
# DBS_WERROR turns every warning into an error. It is on in CI (the environment variable CI is
# "true", as CI services and scripts/test.sh set it) and off by default, so that a newer
# compiler's new warning does not stop a user's build.
if(DEFINED ENV{CI} AND "$ENV{CI}" STREQUAL "true")
    set(dbs_werror_default ON)
else()
    set(dbs_werror_default OFF)
endif()
option(DBS_WERROR "Treat compiler warnings as errors" ${dbs_werror_default})

add_library(dbs_compile_flags INTERFACE)
target_compile_options(dbs_compile_flags INTERFACE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wpedantic
    $<$<BOOL:${DBS_WERROR}>:-Werror>)
# No folder of the build machine in the programs (debugging information, __FILE__), so that the
# same sources built in another folder give the same bytes: the sources are named relative to the
# source folder (./ui/...), the generated ones relative to the build folder (build/...), which
# is also the compiler's working folder. The build folder's map comes last, as GCC takes the last
# that matches and the usual build folders lie inside the source folder. A debugger finds the
# sources when started in the source folder.
target_compile_options(dbs_compile_flags INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# windows.h without its min and max macros and the rarely used parts.
if(WIN32)
    target_compile_definitions(dbs_compile_flags INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
    # No time of the link in the PE header, so that a program linked again from the same
    # objects is the same bytes.
    target_link_options(dbs_compile_flags INTERFACE -Wl,--no-insert-timestamp)
endif()
