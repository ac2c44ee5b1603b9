# Warnings for lodra's own targets only: a project that adds lodra with
# add_subdirectory keeps its own flags. LODRA_WARNINGS_AS_ERRORS turns them
# into errors (./test.sh does).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(LODRA_WARNING_FLAGS -Wall -Wextra -Wpedantic)
  set(LODRA_WERROR_FLAG -Werror)
elseif(MSVC)
  set(LODRA_WARNING_FLAGS /W4)
  set(LODRA_WERROR_FLAG /WX)
endif()
if(LODRA_WARNINGS_AS_ERRORS)
  list(APPEND LODRA_WARNING_FLAGS ${LODRA_WERROR_FLAG})
endif()

# Sets the warnings on every compiled target defined in DIR and below.
function(lodra_target_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE ${LODRA_WARNING_FLAGS})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    lodra_target_warnings(${subdir})
  endforeach()
endfunction()
