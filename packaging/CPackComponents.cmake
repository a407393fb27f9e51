# Read by cpack for each generator. The archives take what a plain install takes (the component
# archive: the flat folder of the suite's programs); the .deb takes only the component deb (its
# tree under /usr, left out of a plain install), as one package.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENTS_ALL deb)
endif()
