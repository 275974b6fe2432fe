# CPack reads this once per generator, with CPACK_GENERATOR set to it.
#
# On Linux the .deb and the .tar.gz each install their own components (see
# cmake/ShapesPackaging.cmake) into one staging folder: the .deb the program
# built for Debian and Debian's copyright file, the .tar.gz the static
# program, its copyright file with the runtime parts linked into it, LICENSE
# and LGPL-2.1; both the manual page, the README and the changelog.
if(CPACK_SHAPES_STATIC_UNLINKED)
  message(FATAL_ERROR "the packages hold the static shapes-demo (SHAPES_STATIC=ON), which does "
    "not link here: install the static C library (Debian: libc6-dev), or configure with "
    "-DSHAPES_STATIC=OFF for packages of the dynamic program")
endif()

list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 shapes_build_dir)
list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 shapes_project)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS
    "${shapes_build_dir};${shapes_project};deb;/"
    "${shapes_build_dir};${shapes_project};docs;/")
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS
    "${shapes_build_dir};${shapes_project};program;/"
    "${shapes_build_dir};${shapes_project};docs;/")
endif()

# Every time in the packages is the sources' time (SOURCE_DATE_EPOCH, or the
# one CMake found at configure time: the last commit's).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SHAPES_SOURCE_DATE_EPOCH}")
endif()
