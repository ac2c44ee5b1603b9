# cpack -G DEB in the build tree: one Debian package, liblodra-dev, with what
# cmake --install puts in place (library, headers, CMake and pkg-config files,
# the tools and their manual pages). A program built against it needs FLTK's,
# expat's, libpng's and libjpeg's headers and libraries too, so it depends on
# their -dev packages; dpkg-shlibdeps, when found, adds what the tools link at run time.
set(CPACK_PACKAGE_NAME liblodra-dev)
set(CPACK_PACKAGE_VENDOR "The lodra developers")
set(CPACK_PACKAGE_CONTACT "The lodra developers <lodra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FLTK 1.3 widget trees from XML descriptions")
set(CPACK_PACKAGE_DESCRIPTION
  "lodra is a C++17 library that turns a declarative XML description of a user\n"
  "interface into a live tree of FLTK 1.3 widgets, with the widgets found by id\n"
  "and every problem of the description reported with its line. This package\n"
  "holds the library, its headers, CMake and pkg-config files, and the tools\n"
  "lodra-viewer, lodra-check, lodra-preview and lodra-import with their manual\n"
  "pages.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfltk1.3-dev (>= 1.3), libfltk1.3-dev (<< 1.4), libexpat1-dev (>= 2.4), libpng-dev, libjpeg-dev")
find_program(LODRA_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(LODRA_DPKG_SHLIBDEPS)
if(LODRA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# A shared lodra: a shlibs file for packages built against it, and the
# ldconfig trigger.
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
endif()

include(CPack)
