# The cycle window: its lines, its diagrams and table, and the tool that
# takes its pictures.
add_executable(diagram_tests
  ${CMAKE_CURRENT_LIST_DIR}/DiagramBalanceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagramCurvesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagramExergyTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagramWindowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishedStudy.h)
target_link_libraries(diagram_tests PRIVATE terba_ui_diagram Qt6::Test GTest::gtest)
# The exergy tab is held against the console's answer for the same variant.
target_compile_definitions(diagram_tests PRIVATE TERBA_CLI="$<TARGET_FILE:terba-cli>")
add_dependencies(diagram_tests terba-cli)
# Under C and under the Russian locale generated into the build. The test
# program sets the locale itself from --locale: a list of variables in
# PROPERTIES ENVIRONMENT would reach the tests as its first one only.
gtest_discover_tests(diagram_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .C EXTRA_ARGS --locale=C
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
gtest_discover_tests(diagram_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .ru EXTRA_ARGS --locale=ru
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

add_executable(terba_diagram_screenshot ${CMAKE_CURRENT_LIST_DIR}/DiagramScreenshot.cpp)
target_link_libraries(terba_diagram_screenshot PRIVATE terba_ui_diagram Qt6::Test)
