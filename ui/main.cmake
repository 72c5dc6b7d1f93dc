# The main window (terba_ui_main), which opens the windows of the test, the
# export and the reference material, and the program `terba`.
add_library(terba_ui_main STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AssignmentDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssignmentDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/EfficiencyChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldCurvesControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldLegend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerbaApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmTERBA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EfficiencyChart.h
  ${CMAKE_CURRENT_LIST_DIR}/HeldCurvesControl.h
  ${CMAKE_CURRENT_LIST_DIR}/HeldLegend.h
  ${CMAKE_CURRENT_LIST_DIR}/LabReport.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportButton.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportChart.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportPages.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultsTable.h
  ${CMAKE_CURRENT_LIST_DIR}/TerbaApplication.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmTERBA.h)
target_include_directories(terba_ui_main PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_ui_main PUBLIC terba_ui_common terba_axis_ticks terba_ui_diagram
  terba_ui_quiz terba_ui_export terba_ui_docs study Qt6::Widgets Qt6::Charts Qt6::Svg)

add_executable(terba ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(terba PRIVATE terba_ui_main)
set_target_properties(terba PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/ui)
