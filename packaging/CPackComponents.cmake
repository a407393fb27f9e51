# Read by cpack for each generator: the .deb takes the component deb (an FHS tree under /usr),
# every archive the component archive (the flat folder of the suite's programs), each as one
# package.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENTS_ALL deb)
endif()
