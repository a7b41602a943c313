# The libraries of cmake/Layers.json, each compiled so that it sees only what
# it may include.
#
# Every library gets a folder of its own in the build tree, layers/<name>,
# that holds links to its own paths and nothing else; that folder is its
# public include directory. A library links the libraries it uses PRIVATE, so
# it compiles against their folders and its own, and no further: an include
# of anything else is "file not found". Code outside the table (runner, tools,
# tests, benchmarks) includes from the repository root.
#
# slidora_layer(<name> [DEPS <targets>...]) makes the library <name> of the
# table, of every .cpp below its paths that no other library owns, linked to
# the libraries it uses and to DEPS (PUBLIC).

set(SLIDORA_LAYERS_FILE ${PROJECT_SOURCE_DIR}/cmake/Layers.json)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SLIDORA_LAYERS_FILE})
file(READ ${SLIDORA_LAYERS_FILE} SLIDORA_LAYERS_JSON)
set(SLIDORA_LAYERS_DIR ${PROJECT_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${SLIDORA_LAYERS_DIR}) # links only; their targets are not followed

# out: the library's index in the table; a name not in it stops the configure.
function(_slidora_layer_index name out)
  string(JSON count LENGTH "${SLIDORA_LAYERS_JSON}" libraries)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON n GET "${SLIDORA_LAYERS_JSON}" libraries ${i} name)
    if(n STREQUAL name)
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "cmake/Layers.json has no library \"${name}\"")
endfunction()

# out: the list `key` ("paths" or "uses") of library index `i`.
function(_slidora_layer_list i key out)
  string(JSON count LENGTH "${SLIDORA_LAYERS_JSON}" libraries ${i} ${key})
  set(items "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(j RANGE ${last})
      string(JSON item GET "${SLIDORA_LAYERS_JSON}" libraries ${i} ${key} ${j})
      list(APPEND items ${item})
    endforeach()
  endif()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# out: the name of the library owning `rel` (the longest path above it), or "".
function(_slidora_layer_owner rel out)
  string(JSON count LENGTH "${SLIDORA_LAYERS_JSON}" libraries)
  math(EXPR last "${count} - 1")
  set(owner "")
  set(best 0)
  foreach(i RANGE ${last})
    _slidora_layer_list(${i} paths paths)
    foreach(p IN LISTS paths)
      string(LENGTH "${p}" length)
      if((rel STREQUAL p OR rel MATCHES "^${p}/") AND length GREATER best)
        string(JSON owner GET "${SLIDORA_LAYERS_JSON}" libraries ${i} name)
        set(best ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Whether another library owns a path strictly below `rel`.
function(_slidora_layer_split rel name out)
  string(JSON count LENGTH "${SLIDORA_LAYERS_JSON}" libraries)
  math(EXPR last "${count} - 1")
  set(split FALSE)
  foreach(i RANGE ${last})
    string(JSON n GET "${SLIDORA_LAYERS_JSON}" libraries ${i} name)
    _slidora_layer_list(${i} paths paths)
    foreach(p IN LISTS paths)
      if(NOT n STREQUAL name AND p MATCHES "^${rel}/")
        set(split TRUE)
      endif()
    endforeach()
  endforeach()
  set(${out} ${split} PARENT_SCOPE)
endfunction()

# Links `rel` into the library's folder: whole when nothing below it belongs
# to another library, else entry by entry (a new entry re-runs the configure).
function(_slidora_layer_link name tree rel)
  if(rel MATCHES "\\.cpp$")
    return() # sources are compiled, never included
  endif()
  _slidora_layer_split("${rel}" ${name} split)
  if(NOT split)
    get_filename_component(parent ${tree}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${rel} ${tree}/${rel} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${tree}/${rel})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${rel}/*)
  foreach(entry IN LISTS entries)
    _slidora_layer_owner("${entry}" owner)
    if(owner STREQUAL name)
      _slidora_layer_link(${name} ${tree} "${entry}")
    endif()
  endforeach()
endfunction()

function(slidora_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  _slidora_layer_index(${name} i)
  string(JSON target GET "${SLIDORA_LAYERS_JSON}" libraries ${i} target)
  _slidora_layer_list(${i} paths paths)
  _slidora_layer_list(${i} uses uses)

  set(srcs "")
  foreach(p IN LISTS paths)
    if(p MATCHES "\\.cpp$")
      list(APPEND srcs ${PROJECT_SOURCE_DIR}/${p})
    elseif(NOT p MATCHES "\\.h$")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${p}/*.cpp)
      foreach(f IN LISTS found)
        _slidora_layer_owner("${f}" owner)
        if(owner STREQUAL name)
          list(APPEND srcs ${PROJECT_SOURCE_DIR}/${f})
        endif()
      endforeach()
    endif()
  endforeach()

  set(tree ${SLIDORA_LAYERS_DIR}/${name})
  file(MAKE_DIRECTORY ${tree})
  foreach(p IN LISTS paths)
    _slidora_layer_link(${name} ${tree} "${p}")
  endforeach()

  set(used_targets "")
  foreach(u IN LISTS uses)
    _slidora_layer_index(${u} j)
    string(JSON t GET "${SLIDORA_LAYERS_JSON}" libraries ${j} target)
    list(APPEND used_targets ${t})
  endforeach()

  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${tree})
    target_link_libraries(${target} PUBLIC slidora_options ${L_DEPS} PRIVATE ${used_targets})
  else()
    # No sources yet: the headers alone, so the tree configures while a
    # library is being written.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${tree})
    target_link_libraries(${target} INTERFACE slidora_options ${L_DEPS})
  endif()
endfunction()

# Code outside the table (runner, tools, tests, benchmarks) links this to
# include from the repository root.
add_library(slidora_root_includes INTERFACE)
target_include_directories(slidora_root_includes INTERFACE ${PROJECT_SOURCE_DIR})
