# The Excel button's export under the offscreen platform, under C and Russian.
add_executable(export_button_tests ${CMAKE_CURRENT_LIST_DIR}/ExportButtonTest.cpp)
target_link_libraries(export_button_tests PRIVATE terba_ui_export Qt6::Widgets Qt6::Test)
set_target_properties(export_button_tests PROPERTIES AUTOMOC ON)
target_compile_definitions(export_button_tests PRIVATE
  TERBA_CHECK_WORKBOOK="${CMAKE_SOURCE_DIR}/tests/export/check_workbook.py")
# Under C and under the Russian locale generated into the build.
add_test(NAME ExportButton.C COMMAND export_button_tests)
set_tests_properties(ExportButton.C PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=C")
add_test(NAME ExportButton.ru COMMAND export_button_tests)
set_tests_properties(ExportButton.ru PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${TERBA_RU_ENV}")

# How the written sheet stands on the screen and on paper, read back by
# openpyxl from the books that tests/export writes.
set(layout_books)
set(layout_fixtures)
foreach(name default.C separation_ip.ru superheated_stops.C)
  list(APPEND layout_books ${CMAKE_BINARY_DIR}/tests/export/books/${name}.xlsx)
  list(APPEND layout_fixtures export_book_${name})
endforeach()
add_test(NAME ExportSheetLayout.ReadBackWithOpenpyxl
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_sheet_layout.py ${layout_books})
set_tests_properties(ExportSheetLayout.ReadBackWithOpenpyxl PROPERTIES FIXTURES_REQUIRED "${layout_fixtures}")
