# The Excel button's export under the offscreen platform.
if(TARGET terba_ui_export)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_executable(export_button_tests ${CMAKE_CURRENT_LIST_DIR}/ExportButtonTest.cpp)
  target_link_libraries(export_button_tests PRIVATE terba_ui_export Qt6::Widgets Qt6::Test)
  set_target_properties(export_button_tests PROPERTIES AUTOMOC ON)
  add_test(NAME ExportButton COMMAND export_button_tests)
  set_tests_properties(ExportButton PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
