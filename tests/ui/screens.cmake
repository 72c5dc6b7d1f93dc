# The windows on the screens of a lab (a projector and two laptops) under a
# virtual X display that a window manager frames.
find_program(OPENBOX openbox REQUIRED)
find_program(XVFB Xvfb REQUIRED)
add_executable(screen_x11_tests
  ${CMAKE_CURRENT_LIST_DIR}/ScreenX11Tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/FinishedStudy.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowFolder.h
  ${CMAKE_CURRENT_LIST_DIR}/SchemePictures.h)
target_link_libraries(screen_x11_tests PRIVATE terba_ui_main Qt6::Test GTest::gtest)
add_dependencies(screen_x11_tests terba_data)
get_target_property(stage terba_data STAGE_DIR)
target_compile_definitions(screen_x11_tests PRIVATE TERBA_STAGE_DIR="${stage}")
foreach(screen 1024x768 1280x720 1366x768)
  add_test(NAME ScreenX11_${screen}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_desktop.sh ${screen} $<TARGET_FILE:screen_x11_tests>)
  set_tests_properties(ScreenX11_${screen} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${TERBA_RU_ENV}")
endforeach()
