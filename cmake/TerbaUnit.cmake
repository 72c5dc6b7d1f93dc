# Every unit shows other units only its public headers, as "unit/Header.h":
# they are linked into one include folder of the build, and a header left out
# of the list (cycles/Frame.h, the property unit's region equations) cannot
# be included from outside its unit. Inside a unit, its own headers are
# included by name from the same folder.
set(TERBA_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)

function(terba_public_headers target)
  file(RELATIVE_PATH unit ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${TERBA_INCLUDE_DIR}/${unit})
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
    target_include_directories(${target} INTERFACE ${TERBA_INCLUDE_DIR})
  else()
    target_include_directories(${target} PUBLIC ${TERBA_INCLUDE_DIR})
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()
