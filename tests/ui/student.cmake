# The windows as a student at a Russian desktop meets them: offscreen, and
# under a virtual X display at a laptop's screen sizes. One ctest entry per
# program: the Russian environment is a list, which test discovery would
# take apart.
if(TARGET terba_ui_main)
  add_executable(student_desktop_tests ${CMAKE_CURRENT_LIST_DIR}/StudentDesktopTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StudentTestMain.cpp)
  target_link_libraries(student_desktop_tests PRIVATE terba_ui_main Qt6::Test GTest::gtest)
  add_test(NAME StudentDesktop COMMAND student_desktop_tests)
  set_tests_properties(StudentDesktop PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${TERBA_RU_ENV}")
endif()
