# dbsettings-cli.exe under Wine against dbsettings-cli of a Linux build of the same sources
# (DBS_LINUX_CLI; by default the one of the build folder "build" beside this one).
set(DBS_LINUX_CLI ${CMAKE_SOURCE_DIR}/build/bin/dbsettings-cli
    CACHE FILEPATH "dbsettings-cli of a Linux build, to compare the Windows one with")
add_test(NAME cli_same_bytes_as_linux
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/same-bytes.sh ${DBS_LINUX_CLI} $<TARGET_FILE:dbsettings-cli>)
set_tests_properties(cli_same_bytes_as_linux PROPERTIES TIMEOUT 300)
