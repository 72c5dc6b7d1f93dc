# terba-report: the lab report of the main window's Report button, written
# from the console without a window.
add_executable(terba-report ${CMAKE_CURRENT_LIST_DIR}/ReportMain.cpp)
target_link_libraries(terba-report PRIVATE terba_ui_main terba_study_options)
set_target_properties(terba-report PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/ui)
