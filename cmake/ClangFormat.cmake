# `ninja format` rewrites every tracked C++ file of the project with the root .clang-format;
# scripts/format.sh --check is the same check without changes, as CI runs it.
find_program(CLANG_FORMAT_EXE NAMES clang-format clang-format-14)
if(CLANG_FORMAT_EXE)
    add_custom_target(format
        COMMAND ${CMAKE_COMMAND} -E env CLANG_FORMAT=${CLANG_FORMAT_EXE}
            ${CMAKE_SOURCE_DIR}/scripts/format.sh
        COMMENT "clang-format")
endif()
