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

# terba_python_tests(PREFIX FILE [PYTHON EXE] [TIMEOUT S] [ENVIRONMENT VAR=VALUE...]):
# one ctest test PREFIX.CLASS per test class of the unittest FILE of this
# folder, run there by EXE (Debian's python3 unless given) with the
# environment given, Python writing no bytecode beside the sources.
function(terba_python_tests prefix file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PYTHON;TIMEOUT" "ENVIRONMENT")
  if(NOT arg_PYTHON)
    set(arg_PYTHON ${TERBA_SYSTEM_PYTHON})
  endif()
  get_filename_component(module ${file} NAME_WE)
  terba_unittest_classes(classes ${file})
  foreach(class ${classes})
    add_test(NAME ${prefix}.${class}
             COMMAND ${arg_PYTHON} -m unittest -v ${module}.${class}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${prefix}.${class} PROPERTIES
                         ENVIRONMENT "${arg_ENVIRONMENT};PYTHONDONTWRITEBYTECODE=1")
    if(arg_TIMEOUT)
      set_tests_properties(${prefix}.${class} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
  endforeach()
endfunction()
