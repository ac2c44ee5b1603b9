# Finds the core FLTK 1.3 library and its image readers (no OpenGL or forms)
# and defines the imported target LodraFLTK::fltk. The version is read from
# FL/Enumerations.H; lodra is written for the 1.3 series, so any other
# series is refused rather than taken silently.
find_path(LodraFLTK_INCLUDE_DIR FL/Fl.H)
find_library(LodraFLTK_LIBRARY NAMES fltk)
find_library(LodraFLTK_IMAGES_LIBRARY NAMES fltk_images)

unset(LodraFLTK_VERSION)
if(LodraFLTK_INCLUDE_DIR AND EXISTS "${LodraFLTK_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${LodraFLTK_INCLUDE_DIR}/FL/Enumerations.H" _lodra_fltk_defines
    REGEX "^#define[ \t]+FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define[ \t]+FL_${_part}_VERSION[ \t]+([0-9]+).*" "\\1"
      _lodra_fltk_${_part} "${_lodra_fltk_defines}")
  endforeach()
  if(_lodra_fltk_MAJOR MATCHES "^[0-9]+$" AND _lodra_fltk_MINOR MATCHES "^[0-9]+$")
    set(LodraFLTK_VERSION "${_lodra_fltk_MAJOR}.${_lodra_fltk_MINOR}")
    if(_lodra_fltk_PATCH MATCHES "^[0-9]+$")
      string(APPEND LodraFLTK_VERSION ".${_lodra_fltk_PATCH}")
    endif()
  endif()
  unset(_lodra_fltk_defines)
  unset(_lodra_fltk_MAJOR)
  unset(_lodra_fltk_MINOR)
  unset(_lodra_fltk_PATCH)
endif()

# Any 1.3.x satisfies "1.3"; 1.4 and later have another API and ABI.
if(LodraFLTK_VERSION AND LodraFLTK_VERSION VERSION_GREATER_EQUAL 1.3
   AND LodraFLTK_VERSION VERSION_LESS 1.4)
  set(LodraFLTK_SERIES_OK TRUE)
  set(_lodra_fltk_reason "")
else()
  set(LodraFLTK_SERIES_OK FALSE)
  set(_lodra_fltk_reason "lodra needs FLTK 1.3, found FLTK ${LodraFLTK_VERSION} in ${LodraFLTK_INCLUDE_DIR}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LodraFLTK
  REQUIRED_VARS LodraFLTK_LIBRARY LodraFLTK_IMAGES_LIBRARY LodraFLTK_INCLUDE_DIR LodraFLTK_SERIES_OK
  VERSION_VAR LodraFLTK_VERSION
  REASON_FAILURE_MESSAGE "${_lodra_fltk_reason}")
unset(_lodra_fltk_reason)
if(LodraFLTK_FOUND AND NOT TARGET LodraFLTK::fltk)
  add_library(LodraFLTK::fltk UNKNOWN IMPORTED)
  set_target_properties(LodraFLTK::fltk PROPERTIES
    IMPORTED_LOCATION "${LodraFLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${LodraFLTK_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${LodraFLTK_IMAGES_LIBRARY}")
endif()
mark_as_advanced(LodraFLTK_INCLUDE_DIR LodraFLTK_LIBRARY LodraFLTK_IMAGES_LIBRARY)
