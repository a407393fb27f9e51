# dbsettings-cli.exe under Wine against dbsettings-cli of a Linux build of the same sources.
# DBS_LINUX_CLI names one (scripts/test.sh passes that of its Linux tree); without it, this
# configure builds one of its own from the same sources, so that the Windows tree's tests need
# no other tree.
set(DBS_LINUX_CLI "" CACHE FILEPATH
    "dbsettings-cli of a Linux build, to compare the Windows one with (empty: built here)")
set(linux_cli ${DBS_LINUX_CLI})
if(NOT linux_cli)
    include(ExternalProject)
    set(linux_tree ${CMAKE_BINARY_DIR}/linux-cli)
    # The build machine's compiler: the cross toolchain file is not passed on.
    ExternalProject_Add(linux_cli
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${linux_tree}
        CMAKE_ARGS -DDBS_GUI=OFF -DCMAKE_BUILD_TYPE=Release
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${linux_tree} --target dbsettings-cli
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${linux_tree}/bin/dbsettings-cli)
    set(linux_cli ${linux_tree}/bin/dbsettings-cli)
endif()
add_test(NAME cli_same_bytes_as_linux
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/same-bytes.sh ${linux_cli} $<TARGET_FILE:dbsettings-cli>)
set_tests_properties(cli_same_bytes_as_linux PROPERTIES TIMEOUT 300)
