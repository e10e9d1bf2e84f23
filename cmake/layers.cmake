# fendrake_layer(NAME FOLDERS ... [USES layer ...] [PRIVATE library ...] [OPTIMISED])
#
# Makes the library fendrake_NAME from every source in FOLDERS except the programs' *main.cpp. The build fails when
# a file of the layer includes a header of a layer that it does not use. An OPTIMISED layer is optimised in debug
# builds too.
function(fendrake_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "OPTIMISED" "" "FOLDERS;USES;PRIVATE")
  set(target fendrake_${name})

  set(files)
  set(visible)
  foreach(folder IN LISTS layer_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND files ${found})
    cmake_path(GET folder FILENAME prefix)
    list(APPEND visible ${prefix})
  endforeach()
  list(FILTER files EXCLUDE REGEX "main\\.cpp$")

  add_library(${target} STATIC ${files} ${CMAKE_SOURCE_DIR}/src/precompiled.h)
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${target} PUBLIC fendrake_common PRIVATE ${layer_PRIVATE})
  foreach(used IN LISTS layer_USES)
    target_link_libraries(${target} PUBLIC fendrake_${used})
    get_target_property(inherited fendrake_${used} VISIBLE_FOLDERS)
    list(APPEND visible ${inherited})
  endforeach()
  set_target_properties(${target} PROPERTIES VISIBLE_FOLDERS "${visible}")
  if(layer_OPTIMISED)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()

  list(JOIN visible "|" pattern)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/check-includes ${name} ${pattern} ${layer_FOLDERS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
endfunction()

# fendrake_ship(TARGET_NAME FROM folder TO folder): copies a folder of sources to where the programs read it.
function(fendrake_ship name)
  cmake_parse_arguments(PARSE_ARGV 1 ship "" "FROM;TO" "")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${ship_FROM} ${ship_FROM}/*)
  set(copies)
  foreach(file IN LISTS files)
    add_custom_command(OUTPUT ${ship_TO}/${file} DEPENDS ${ship_FROM}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${ship_FROM}/${file} ${ship_TO}/${file} COMMENT "Shipping ${file}" VERBATIM)
    list(APPEND copies ${ship_TO}/${file})
  endforeach()
  add_custom_target(${name} DEPENDS ${copies})
  add_dependencies(assets ${name})
endfunction()
