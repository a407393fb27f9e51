# dbs_version_resource(TARGET DESCRIPTION_CS DESCRIPTION_EN): gives a Windows program its version
# resource, made from project(VERSION) in four fields (missing ones are 0). A resource file of
# its own beside the program's manifest .rc, because the window tests link that .rc for the
# manifest alone and must not claim to be the program.
# DBS_FILE_VERSION: that version, a.b.c.d, also the MSI's File table's.
set(dbs_version_fields ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
    ${PROJECT_VERSION_TWEAK})
list(LENGTH dbs_version_fields dbs_count)
while(dbs_count LESS 4)
    list(APPEND dbs_version_fields 0)
    math(EXPR dbs_count "${dbs_count} + 1")
endwhile()
string(JOIN "." DBS_FILE_VERSION ${dbs_version_fields})

function(dbs_version_resource target description_cs description_en)
    string(JOIN "," DBS_RC_VERSION_COMMAS ${dbs_version_fields})
    set(DBS_RC_VERSION ${DBS_FILE_VERSION})
    set(DBS_RC_DESCRIPTION_CS "${description_cs}")
    set(DBS_RC_DESCRIPTION_EN "${description_en}")
    set(DBS_RC_INTERNAL_NAME ${target})
    set(DBS_RC_FILE_NAME ${target}.exe)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionResource.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
