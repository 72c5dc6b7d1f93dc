# cmake -DHOMES=FOLDER -P CheckOwnHome.cmake: fails unless the test runs with
# HOME and the XDG folders of a run of its own inside FOLDER, as OwnHome.cmake
# sets them for every test.
foreach(name HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME)
  set(value "$ENV{${name}}")
  string(FIND "${value}" "${HOMES}/run-" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${name} is '${value}', not a test home in ${HOMES}")
  endif()
  if(NOT IS_DIRECTORY "${value}")
    message(FATAL_ERROR "${name} '${value}' is no folder")
  endif()
endforeach()
if(DEFINED ENV{XDG_DOCUMENTS_DIR})
  message(FATAL_ERROR "XDG_DOCUMENTS_DIR names '$ENV{XDG_DOCUMENTS_DIR}' outside the test home")
endif()
file(WRITE "$ENV{HOME}/written-by-a-test" "")
file(REMOVE "$ENV{HOME}/written-by-a-test")
