# The windows as a student at a Russian desktop meets them: offscreen, and
# under a virtual X display at two laptop screens. One ctest entry per run of
# a program: the Russian environment is a list, which test discovery would
# take apart.
add_executable(student_desktop_tests
  ${CMAKE_CURRENT_LIST_DIR}/StudentDesktopTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/FinishedStudy.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFolder.h
  ${CMAKE_CURRENT_LIST_DIR}/SchemePictures.h
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenScreen.h)
target_link_libraries(student_desktop_tests PRIVATE terba_ui_main Qt6::Test GTest::gtest)
add_test(NAME StudentDesktop COMMAND student_desktop_tests)
set_tests_properties(StudentDesktop PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${TERBA_RU_ENV}")

# The X11 cases at both screens; the desktop opener's cases once.
find_program(XVFB_RUN xvfb-run REQUIRED)
add_executable(student_x11_tests
  ${CMAKE_CURRENT_LIST_DIR}/StudentX11Tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFolder.h
  ${CMAKE_CURRENT_LIST_DIR}/SchemePictures.h)
target_link_libraries(student_x11_tests PRIVATE terba_ui_main Qt6::Test GTest::gtest)
foreach(screen 1366x768 1280x720)
  set(filter "StudentWindow.*")
  if(screen STREQUAL "1366x768")
    set(filter "*")
  endif()
  add_test(NAME StudentX11_${screen}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}x24" $<TARGET_FILE:student_x11_tests>
                   --gtest_filter=${filter})
  # xvfb-run -a picks a free display number, but two starting at once can
  # pick the same one.
  set_tests_properties(StudentX11_${screen} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${TERBA_RU_ENV}"
                       RESOURCE_LOCK xvfb)
endforeach()
