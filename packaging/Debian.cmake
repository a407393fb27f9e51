# The Debian package of the Linux programs (CPack DEB): dbsettings and dbsettings-cli in
# /usr/bin, the manual page dbsettings-cli(1) made by help2man from the program's own --help and
# --version (one source for both), dbsettings(1), the copyright file, the changelog and the
# administrators' guide in /usr/share/doc/dbsettings. Its files are the component deb, left out of
# a plain `cmake --install` and of the archives. The client library and Qt come in as the
# dependencies that dpkg-shlibdeps finds for the programs and the library loaded by name.
find_program(DBS_HELP2MAN help2man REQUIRED)
find_program(DBS_GZIP gzip REQUIRED)
set(dbs_deb_files ${PROJECT_BINARY_DIR}/debian)
set(dbs_man_page ${dbs_deb_files}/dbsettings-cli.1)
# The date of the changelog and the manual page: SOURCE_DATE_EPOCH where set, else the time of
# the configure run, so that both change together and a build with it set again is the same.
string(TIMESTAMP dbs_deb_epoch "%s" UTC)
string(TIMESTAMP dbs_deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
# help2man reads the help in UTF-8 only under a UTF-8 locale; its NAME line comes from a file,
# as it takes no such text from its own arguments.
add_custom_command(OUTPUT ${dbs_man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=${dbs_deb_epoch}
        ${DBS_HELP2MAN} --no-info --section=1
        --locale=C.UTF-8 --include=${CMAKE_CURRENT_SOURCE_DIR}/debian/dbsettings-cli.h2m
        --output=${dbs_man_page} $<TARGET_FILE:dbsettings-cli>
    # -n: no name or time of the build machine inside.
    COMMAND ${DBS_GZIP} -9nf ${dbs_man_page}
    DEPENDS dbsettings-cli debian/dbsettings-cli.h2m
    COMMENT "Writing the manual page dbsettings-cli(1)" VERBATIM)
set(dbs_man_pages ${dbs_man_page}.gz)
if(TARGET dbsettings)
    set(dbs_window_page ${dbs_deb_files}/dbsettings.1.gz)
    add_custom_command(OUTPUT ${dbs_window_page}
        COMMAND ${DBS_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/dbsettings.1
            > ${dbs_window_page}
        DEPENDS debian/dbsettings.1)
    list(APPEND dbs_man_pages ${dbs_window_page})
endif()
set(DBS_DEB_MAINTAINER "Autoři programu dbsettings <dbsettings@localhost.invalid>" CACHE STRING
    "The Maintainer of the Debian package: the organisation that builds it")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog.in ${dbs_deb_files}/changelog @ONLY)
add_custom_command(OUTPUT ${dbs_deb_files}/changelog.gz
    COMMAND ${DBS_GZIP} -9nkf ${dbs_deb_files}/changelog
    DEPENDS ${dbs_deb_files}/changelog VERBATIM)
add_custom_target(deb_files ALL DEPENDS ${dbs_man_pages} ${dbs_deb_files}/changelog.gz)

install(TARGETS ${dbs_programs} RUNTIME DESTINATION bin COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${dbs_man_pages} DESTINATION share/man/man1 COMPONENT deb EXCLUDE_FROM_ALL)
# lintian takes the programs' own text of a client error ("MySQL client ran out of memory", as
# the client library words it) for the library, which they load at run time from libmariadb3.
# One line per program of this tree: an override of a file not in the package is a warning.
set(dbs_overrides ${dbs_deb_files}/dbsettings.lintian-overrides)
file(WRITE ${dbs_overrides} "")
foreach(program ${dbs_programs})
    file(APPEND ${dbs_overrides} "dbsettings: embedded-library libmysqlclient [usr/bin/${program}]\n")
endforeach()
install(FILES ${dbs_overrides} DESTINATION share/lintian/overrides RENAME dbsettings
    COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright ${dbs_deb_files}/changelog.gz
    DESTINATION share/doc/dbsettings COMPONENT deb EXCLUDE_FROM_ALL)
if(TARGET guide)
    install(FILES ${DBS_GUIDE} DESTINATION share/doc/dbsettings COMPONENT deb EXCLUDE_FROM_ALL)
endif()

list(APPEND CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DBS_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION "Okno dbsettings a program dbsettings-cli upravují nastavení
připojení sady programů k databázi MySQL: dva INI soubory a soubor s heslem
ve složce programů sady.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time by name, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libmariadb3)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE dbs_deb_arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${dbs_deb_arch})
set(DBS_DEB_NAME dbsettings_${PROJECT_VERSION}_${dbs_deb_arch}.deb)
