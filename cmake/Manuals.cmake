# The manual pages of the installed tools: man/NAME.1.in with the project
# version filled in, compressed as Debian installs them when gzip is found.
find_program(LODRA_GZIP gzip)
mark_as_advanced(LODRA_GZIP)
set(LODRA_MANUALS lodra-viewer lodra-check lodra-preview lodra-import)
set(LODRA_MANUAL_FILES "")
foreach(page IN LISTS LODRA_MANUALS)
  set(source ${PROJECT_BINARY_DIR}/man/${page}.1)
  configure_file(man/${page}.1.in ${source} @ONLY)
  if(LODRA_GZIP)
    add_custom_command(OUTPUT ${source}.gz
      COMMAND ${LODRA_GZIP} -9nc ${source} > ${source}.gz
      DEPENDS ${source} VERBATIM)
    list(APPEND LODRA_MANUAL_FILES ${source}.gz)
  else()
    list(APPEND LODRA_MANUAL_FILES ${source})
  endif()
endforeach()
add_custom_target(lodra-manuals ALL DEPENDS ${LODRA_MANUAL_FILES})
install(FILES ${LODRA_MANUAL_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
