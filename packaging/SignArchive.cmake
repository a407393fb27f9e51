# Run by cpack before it packs an archive (CPACK_PRE_BUILD_SCRIPTS): signs the programs it has
# installed and stripped, so that the archives carry the signed programs (SignFiles.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/SignFiles.cmake)
file(GLOB_RECURSE dbs_programs ${CPACK_TEMPORARY_DIRECTORY}/*.exe)
if(dbs_programs)
    dbs_sign_files(${dbs_programs})
endif()
