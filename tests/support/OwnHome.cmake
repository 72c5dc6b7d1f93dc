# Read by ctest before it runs any test (a TEST_INCLUDE_FILES script): every
# test of the run, and every program a test starts, gets a home of its own in
# the build tree instead of the home of whoever runs the tests, so that no
# test can leave a Documents folder, a setting or a cache behind there. Each
# run takes a new folder; those of runs more than a day old are removed.
set(homes "@TERBA_TEST_HOMES@")
file(MAKE_DIRECTORY "${homes}")
string(TIMESTAMP now "%s" UTC)
file(GLOB old_runs LIST_DIRECTORIES true "${homes}/run-*")
foreach(old ${old_runs})
  file(TIMESTAMP "${old}" made "%s" UTC)
  if(made)
    math(EXPR age "${now} - ${made}")
    if(age GREATER 86400)
      file(REMOVE_RECURSE "${old}")
    endif()
  endif()
endforeach()
string(RANDOM LENGTH 10 tag)
set(home "${homes}/run-${tag}")
file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/cache" "${home}/state")
set(ENV{HOME} "${home}")
set(ENV{XDG_CONFIG_HOME} "${home}/config")
set(ENV{XDG_DATA_HOME} "${home}/data")
set(ENV{XDG_CACHE_HOME} "${home}/cache")
set(ENV{XDG_STATE_HOME} "${home}/state")
unset(ENV{XDG_DOCUMENTS_DIR})
