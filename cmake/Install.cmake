# cmake --install: headers, the library, lodra-viewer, lodra-check,
# lodra-preview and lodra-import with their manual pages, a CMake package (find_package(lodra)
# gives lodra::lodra, which finds FLTK and expat again through
# find_dependency), a relocatable pkg-config file, the licence and the change
# log.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LODRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lodra)

set(LODRA_INSTALLED_TARGETS lodra)
if(LODRA_WITH_TOOLS)
  list(APPEND LODRA_INSTALLED_TARGETS lodra-viewer lodra-check lodra-preview lodra-import)
  # Installed programs find a shared lodra beside them, whatever the prefix.
  if(BUILD_SHARED_LIBS)
    set_target_properties(lodra-viewer lodra-check lodra-preview lodra-import PROPERTIES
      INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
  include(cmake/Manuals.cmake)
endif()

install(TARGETS ${LODRA_INSTALLED_TARGETS} EXPORT lodraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/lodra DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_BINARY_DIR}/include/lodra/Version.h
  ${PROJECT_BINARY_DIR}/include/lodra/Export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lodra)
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(EXPORT lodraTargets NAMESPACE lodra:: DESTINATION ${LODRA_CMAKE_DIR})

configure_package_config_file(cmake/lodraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/lodraConfig.cmake INSTALL_DESTINATION ${LODRA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lodraConfigVersion.cmake
  COMPATIBILITY ${LODRA_COMPATIBILITY})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lodraConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/lodraConfigVersion.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/FindLodraFLTK.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Plugins.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lodraDescriptions.cmake
  DESTINATION ${LODRA_CMAKE_DIR})

# pkg-config: the prefix is found from the file's own place, so the package
# works from whatever prefix it is installed to. A static lodra needs expat,
# libpng and libjpeg at the program's link too; a shared one only when
# linking statically.
file(RELATIVE_PATH LODRA_PC_TO_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" LODRA_PC_TO_PREFIX "${LODRA_PC_TO_PREFIX}")
get_filename_component(LODRA_FLTK_LIBDIR "${LodraFLTK_LIBRARY}" DIRECTORY)
set(LODRA_PC_FLTK_LIBS "-L${LODRA_FLTK_LIBDIR} -lfltk_images -lfltk")
set(LODRA_PC_FLTK_CFLAGS "-I${LodraFLTK_INCLUDE_DIR}")
if(BUILD_SHARED_LIBS)
  set(LODRA_PC_REQUIRES "Requires.private: expat libpng libjpeg")
  set(LODRA_PC_DEFINES "")
else()
  set(LODRA_PC_REQUIRES "Requires: expat libpng libjpeg")
  set(LODRA_PC_DEFINES "-DLODRA_STATIC_DEFINE")
endif()
configure_file(cmake/lodra.pc.in ${CMAKE_CURRENT_BINARY_DIR}/lodra.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lodra.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(LODRA_IS_TOPLEVEL)
  include(cmake/Package.cmake)
endif()
