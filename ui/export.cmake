# The Excel button's work: the export written as a workbook in the folder for
# temporary files and handed to the desktop (terba_ui_export).
add_library(terba_ui_export STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SpreadsheetExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpreadsheetExport.h)
target_include_directories(terba_ui_export PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_ui_export PUBLIC terba_ui_common export_xlsx study Qt6::Widgets)
