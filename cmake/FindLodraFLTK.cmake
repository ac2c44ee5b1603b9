# Finds the core FLTK 1.3 library and its image readers (no OpenGL or forms)
# and defines the imported target LodraFLTK::fltk.
find_path(LodraFLTK_INCLUDE_DIR FL/Fl.H)
find_library(LodraFLTK_LIBRARY NAMES fltk)
find_library(LodraFLTK_IMAGES_LIBRARY NAMES fltk_images)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LodraFLTK
  REQUIRED_VARS LodraFLTK_LIBRARY LodraFLTK_IMAGES_LIBRARY LodraFLTK_INCLUDE_DIR)
if(LodraFLTK_FOUND AND NOT TARGET LodraFLTK::fltk)
  add_library(LodraFLTK::fltk UNKNOWN IMPORTED)
  set_target_properties(LodraFLTK::fltk PROPERTIES
    IMPORTED_LOCATION "${LodraFLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${LodraFLTK_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${LodraFLTK_IMAGES_LIBRARY}")
endif()
mark_as_advanced(LodraFLTK_INCLUDE_DIR LodraFLTK_LIBRARY LodraFLTK_IMAGES_LIBRARY)
