# Vocabulary plugins (<lodra/Plugin.h>) and the programs that load them.
#
# lodra_add_plugin(NAME SOURCE...): a shared library NAME that defines tags
# and attributes in its LODRA_PLUGIN() entry point. It uses the lodra of the
# program that loads it: it links a shared lodra, and against a static one it
# takes only lodra's headers, leaving lodra's names to the program.
#
# lodra_enable_plugins(TARGET): an executable that loads plugins, or links
# one: it exports lodra's interface to them (with a static lodra, the whole
# library, so that every name a plugin may use is there).
function(lodra_add_plugin name)
  add_library(${name} SHARED ${ARGN})
  get_target_property(lodra_target lodra::lodra ALIASED_TARGET)
  if(NOT lodra_target)
    set(lodra_target lodra::lodra)
  endif()
  get_target_property(lodra_type ${lodra_target} TYPE)
  if(lodra_type STREQUAL "SHARED_LIBRARY")
    target_link_libraries(${name} PRIVATE lodra::lodra)
  else()
    target_include_directories(${name} PRIVATE
      $<TARGET_PROPERTY:${lodra_target},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE
      $<TARGET_PROPERTY:${lodra_target},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_features(${name} PRIVATE cxx_std_17)
    target_link_libraries(${name} PRIVATE LodraFLTK::fltk)
    add_dependencies(${name} ${lodra_target})
  endif()
endfunction()

function(lodra_enable_plugins target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  get_target_property(lodra_target lodra::lodra ALIASED_TARGET)
  if(NOT lodra_target)
    set(lodra_target lodra::lodra)
  endif()
  get_target_property(lodra_type ${lodra_target} TYPE)
  target_link_libraries(${target} PRIVATE lodra::lodra)
  if(NOT lodra_type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE "LINKER:--whole-archive"
      "$<TARGET_FILE:${lodra_target}>" "LINKER:--no-whole-archive")
  endif()
endfunction()
