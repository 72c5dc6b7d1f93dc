# terba_unittest_classes(VAR FILE): the test classes of a Python unittest
# file, found in it at configure time (cmake/TestClasses.py), so that every
# class becomes a test of ctest without being listed by hand. The build is
# configured again when the file changes.
find_program(TERBA_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TERBA_SYSTEM_PYTHON)
  find_program(TERBA_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()

function(terba_unittest_classes var file)
  get_filename_component(path ${file} ABSOLUTE)
  execute_process(COMMAND ${TERBA_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/TestClasses.py ${path}
                  OUTPUT_VARIABLE found ERROR_VARIABLE error RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list the test classes of ${path}: ${error}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path}
               ${PROJECT_SOURCE_DIR}/cmake/TestClasses.py)
  string(REPLACE "\n" ";" found "${found}")
  set(${var} ${found} PARENT_SCOPE)
endfunction()
