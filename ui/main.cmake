# The main window (terba_ui_main) and the program `terba`. The windows of the
# test, the export and the reference material are linked when their libraries
# are part of the build.
add_library(terba_ui_main STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EfficiencyChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldCurvesControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerbaApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TfmTERBA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EfficiencyChart.h
  ${CMAKE_CURRENT_LIST_DIR}/HeldCurvesControl.h
  ${CMAKE_CURRENT_LIST_DIR}/LabReport.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportButton.h
  ${CMAKE_CURRENT_LIST_DIR}/ResultsTable.h
  ${CMAKE_CURRENT_LIST_DIR}/TerbaApplication.h
  ${CMAKE_CURRENT_LIST_DIR}/TfmTERBA.h)
target_include_directories(terba_ui_main PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_ui_main PUBLIC terba_ui_common terba_axis_ticks terba_ui_diagram study
  Qt6::Widgets Qt6::Charts Qt6::Svg)

foreach(part quiz export docs)
  if(TARGET terba_ui_${part})
    string(TOUPPER ${part} PART)
    target_link_libraries(terba_ui_main PUBLIC terba_ui_${part})
    target_compile_definitions(terba_ui_main PUBLIC TERBA_HAVE_${PART})
  endif()
endforeach()

add_executable(terba ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(terba PRIVATE terba_ui_main)
set_target_properties(terba PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/ui)
