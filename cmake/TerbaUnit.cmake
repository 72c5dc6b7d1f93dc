# Every unit shows other units only its public headers, as "unit/Header.h":
# they are linked into an include folder of the unit's own in the build
# (include/UNIT/UNIT/Header.h), which a library of the unit hands on to what
# links it. So a unit sees the headers of the units it links (those below
# it) and no others: an include that goes up does not compile, and a header
# left out of the list (cycles/Frame.h, the property unit's region
# equations) cannot be included from outside its unit. Inside a unit, its
# own headers are included by name from the same folder.
# The web core's build takes the same units into its own tree.
set(TERBA_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
get_filename_component(TERBA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(terba_public_headers target)
  file(RELATIVE_PATH path ${TERBA_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" unit ${path})
  set(root ${TERBA_INCLUDE_DIR}/${unit})
  set(dir ${root}/${path})
  # Links of an earlier configuration go, so that a header taken off the list
  # is no longer seen; a folder with several libraries is cleared once.
  get_property(cleared DIRECTORY PROPERTY TERBA_PUBLIC_HEADERS_CLEARED)
  if(NOT cleared)
    file(REMOVE_RECURSE ${dir})
    set_property(DIRECTORY PROPERTY TERBA_PUBLIC_HEADERS_CLEARED TRUE)
  endif()
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${unit}: no public header ${header}")
    endif()
    get_filename_component(folder ${dir}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${dir}/${header} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()
