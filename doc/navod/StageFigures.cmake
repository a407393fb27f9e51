# Copies the figures that the guide names from the screenshots into the page's folder obrazky/;
# a figure that the screenshots lack ends the build with its name.
#   cmake -DSHOTS=DIR -DPAGES=DIR -DFIGURES=a.png;b.png -P StageFigures.cmake
file(REMOVE_RECURSE ${PAGES})
file(MAKE_DIRECTORY ${PAGES}/obrazky)
foreach(figure IN LISTS FIGURES)
    if(NOT EXISTS ${SHOTS}/${figure})
        message(FATAL_ERROR "The guide names the figure obrazky/${figure}, which the windows' "
            "screenshots in ${SHOTS} lack")
    endif()
    file(COPY_FILE ${SHOTS}/${figure} ${PAGES}/obrazky/${figure})
endforeach()
