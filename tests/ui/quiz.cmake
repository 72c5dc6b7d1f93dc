# The knowledge-test window under the offscreen platform.
add_executable(quiz_window_tests ${CMAKE_CURRENT_LIST_DIR}/QuizWindowTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowTestMain.cpp)
target_link_libraries(quiz_window_tests PRIVATE terba_ui_quiz Qt6::Widgets GTest::gtest)
# Under C and under the Russian locale generated into the build. The test
# program sets the locale itself from --locale: a list of variables in
# PROPERTIES ENVIRONMENT would reach the tests as its first one only.
gtest_discover_tests(quiz_window_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .C EXTRA_ARGS --locale=C
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
gtest_discover_tests(quiz_window_tests DISCOVERY_TIMEOUT 60 TEST_SUFFIX .ru EXTRA_ARGS --locale=ru
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
