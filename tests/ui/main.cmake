# The main window's tests, and the tool that takes its screenshot.
add_executable(main_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/MainAssignmentTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainDiagramHookTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainExergySweepTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainHeldCurvesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainPartsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainReportTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowChartTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFocusTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowRunTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowSelectionTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowStartUpTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFolder.h
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenScreen.h
  ${CMAKE_CURRENT_LIST_DIR}/SchemePictures.h
  ${CMAKE_CURRENT_LIST_DIR}/ShownMainWindow.h)
target_link_libraries(main_window_tests PRIVATE terba_ui_main Qt6::Test GTest::gtest)
# The pictures the build renders are checked where it stages them.
add_dependencies(main_window_tests terba_data)
get_target_property(stage terba_data STAGE_DIR)
target_compile_definitions(main_window_tests PRIVATE TERBA_STAGE_DIR="${stage}"
  TERBA_CLI="$<TARGET_FILE:terba-cli>")
add_dependencies(main_window_tests terba-cli)
# Under C and under the Russian locale generated into the build. The test
# program sets the locale itself from --locale: a list of variables in
# PROPERTIES ENVIRONMENT would reach the tests as its first one only.
gtest_discover_tests(main_window_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .C EXTRA_ARGS --locale=C
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
gtest_discover_tests(main_window_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .ru EXTRA_ARGS --locale=ru
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

add_executable(terba_screenshot ${CMAKE_CURRENT_LIST_DIR}/MainScreenshot.cpp)
target_link_libraries(terba_screenshot PRIVATE terba_ui_main Qt6::Test)
