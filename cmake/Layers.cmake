# The layers of the two programs, checked once every library is defined (qx_check_layers at the end
# of the top-level CMakeLists.txt), so that a link across the layers fails the configuration rather
# than waiting for a reviewer.
#
# Each program's list gives its folders lowest layer first. A library may link libraries of its own
# layer and of the layers before it in its program's list; never one of a layer after it, and never
# one of the other program (the two programs share only common/ and common/window/). An entry "a|b"
# puts several folders into one layer; "x/*" stands for every folder directly below x. A library
# belongs to the folder of its sources (the folder of its CMakeLists.txt when it has none yet), and
# every library of the two programs must be in the table. Folders that have no library yet are simply
# not met.
#
# Besides the order, a plain library (one whose folder is not a window/ folder) must not reach
# Qt Widgets or Qt PrintSupport through any of its links, direct or not.
set(QX_EDITOR_LAYERS
    "common"
    "common/window"
    "editor/model"
    "editor/grid"
    "editor/forms|editor/forms/*"
    "editor/bathymetry"
    "editor/session"
    "editor/grid/window"
    "editor/bathymetry/window"
    "editor/window")
set(QX_VIEWER_LAYERS
    "common"
    "common/window"
    "viewer/data"
    "viewer/charting/imaging"
    "viewer/charting"
    "viewer/views"
    "viewer/plan"
    "viewer/session"
    "viewer/charting/window"
    "viewer/views/window"
    "viewer/plan/window"
    "viewer/window")
# Links a plain library must not have, by name or through other targets.
set(QX_WINDOW_ONLY_TARGETS Qt6::Widgets Qt6::PrintSupport)

# Every target defined in dir and the folders below it.
function(_qx_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _qx_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder of a library relative to the source tree: that of its first source in the tree.
function(_qx_library_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${dir}/${source}")
    endif()
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE in_tree)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE generated)
    if(in_tree AND NOT generated)
      cmake_path(GET source PARENT_PATH dir)
      break()
    endif()
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The position of a folder in a layer list, or -1.
function(_qx_layer_index folder layers out)
  set(index 0)
  foreach(layer ${${layers}})
    string(REPLACE "|" ";" patterns "${layer}")
    foreach(pattern ${patterns})
      if(pattern MATCHES "^(.*)/\\*$")
        if(folder MATCHES "^${CMAKE_MATCH_1}/[^/]+$")
          set(${out} ${index} PARENT_SCOPE)
          return()
        endif()
      elseif(folder STREQUAL pattern)
        set(${out} ${index} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# The targets a target links, directly: its own and its users' link items, without generator
# expressions other than $<LINK_ONLY:...>, aliases resolved.
function(_qx_direct_links target out)
  get_target_property(type ${target} TYPE)
  set(items "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
  if(passed)
    list(APPEND items ${passed})
  endif()
  set(links "")
  foreach(item ${items})
    if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item MATCHES "^\\$<" OR item MATCHES "^::@" OR NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    list(APPEND links ${item})
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The chain "target -> ... -> forbidden" by which target reaches one of QX_WINDOW_ONLY_TARGETS, or
# empty.
function(_qx_window_chain target out)
  set(queue ${target})
  set(seen ${target})
  string(MAKE_C_IDENTIFIER "${target}" id)
  set(chain_${id} "${target}")
  while(queue)
    list(POP_FRONT queue current)
    string(MAKE_C_IDENTIFIER "${current}" id)
    set(chain "${chain_${id}}")
    if(current IN_LIST QX_WINDOW_ONLY_TARGETS)
      set(${out} "${chain}" PARENT_SCOPE)
      return()
    endif()
    _qx_direct_links(${current} links)
    foreach(link ${links})
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
        string(MAKE_C_IDENTIFIER "${link}" link_id)
        set(chain_${link_id} "${chain} -> ${link}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(qx_check_layers)
  _qx_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(libraries "")
  set(problems "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "_LIBRARY$")
      continue()
    endif()
    _qx_library_folder(${target} folder)
    if(NOT folder MATCHES "^(common|editor|viewer)(/|$)")
      continue()  # test helpers and the like
    endif()
    set(program ${CMAKE_MATCH_1})
    if(program STREQUAL "common")
      set(programs editor viewer)
    else()
      set(programs ${program})
    endif()
    set(known FALSE)
    foreach(p ${programs})
      string(TOUPPER "${p}" upper)
      _qx_layer_index("${folder}" QX_${upper}_LAYERS index)
      set(_index_${p}_${target} ${index})
      if(index GREATER -1)
        set(known TRUE)
      endif()
    endforeach()
    if(NOT known)
      list(APPEND problems "${target} (${folder}) is in no layer of cmake/Layers.cmake: add its folder to the table.")
      continue()
    endif()
    list(APPEND libraries ${target})
    set(_folder_${target} ${folder})
    set(_programs_${target} ${programs})
  endforeach()

  foreach(library ${libraries})
    set(folder ${_folder_${library}})
    if(NOT folder MATCHES "(^|/)window$")
      _qx_window_chain(${library} chain)
      if(chain)
        list(APPEND problems
             "${library} (${folder}) is a plain library but reaches Qt Widgets or PrintSupport: ${chain}. Only the libraries of window/ folders may.")
      endif()
    endif()
    _qx_direct_links(${library} links)
    foreach(link ${links})
      if(NOT link IN_LIST libraries OR link STREQUAL library)
        continue()
      endif()
      set(shared "")
      foreach(p ${_programs_${library}})
        if(p IN_LIST _programs_${link})
          list(APPEND shared ${p})
        endif()
      endforeach()
      if(NOT shared)
        list(APPEND problems
             "${library} (${folder}) links ${link} (${_folder_${link}}), a library of the other program.")
        continue()
      endif()
      foreach(p ${shared})
        if(_index_${p}_${link} GREATER _index_${p}_${library})
          list(APPEND problems
               "${library} (${folder}) links ${link} (${_folder_${link}}), a library of a layer above it.")
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Links across the layers (cmake/Layers.cmake):\n  ${text}")
  endif()
endfunction()
