# lodra_add_descriptions(TARGET FILE... [EMBED] [PLUGINS LIB...]): at build time, checks each
# description FILE with lodra-check (an error fails the build with the
# checker's FILE:LINE:COLUMN: lines) and writes the header NAME.h for it
# (NAME: the file's name without its extension) into a folder of the build
# that is added to TARGET's include path. With EMBED, each FILE's text is also
# built into TARGET, loaded by ui::NAME::embedded(). PLUGINS names the
# vocabulary plugins (targets made with lodra_add_plugin, or library files)
# whose tags the descriptions use: the checker loads each first. The checker is the
# lodra-check target of a project that builds lodra as a part of itself
# (defined there out of the default build), or the installed one.
function(lodra_add_descriptions target)
  cmake_parse_arguments(PARSE_ARGV 1 LODRA "EMBED" "" "PLUGINS")
  if(NOT LODRA_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lodra_add_descriptions(${target}) needs a description file")
  endif()
  if(TARGET lodra-check)
    set(checker $<TARGET_FILE:lodra-check>)
    set(checker_target lodra-check)
  elseif(TARGET lodra::lodra-check)
    set(checker $<TARGET_FILE:lodra::lodra-check>)
    set(checker_target lodra::lodra-check)
  else()
    message(FATAL_ERROR "lodra_add_descriptions needs lodra-check: the installed lodra lacks its tools")
  endif()
  set(plugin_arguments)
  set(plugin_depends)
  foreach(plugin IN LISTS LODRA_PLUGINS)
    if(TARGET ${plugin})
      list(APPEND plugin_arguments --plugin $<TARGET_FILE:${plugin}>)
      list(APPEND plugin_depends ${plugin})
    else()
      get_filename_component(plugin ${plugin} ABSOLUTE)
      list(APPEND plugin_arguments --plugin ${plugin})
      list(APPEND plugin_depends ${plugin})
    endif()
  endforeach()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/lodra-descriptions/${target})
  file(MAKE_DIRECTORY ${folder})
  set(generated)
  foreach(description IN LISTS LODRA_UNPARSED_ARGUMENTS)
    get_filename_component(path ${description} ABSOLUTE)
    get_filename_component(name ${description} NAME_WLE)
    set(header ${folder}/${name}.h)
    set(outputs ${header})
    set(arguments ${plugin_arguments} --header ${header})
    if(LODRA_EMBED)
      list(APPEND outputs ${folder}/${name}.cpp)
      list(APPEND arguments --embed ${folder}/${name}.cpp)
    endif()
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${checker} ${arguments} -- ${path}
      DEPENDS ${path} ${checker_target} ${plugin_depends}
      COMMENT "Checking ${description}"
      VERBATIM)
    list(APPEND generated ${outputs})
  endforeach()
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
