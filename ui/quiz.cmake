# The knowledge-test window fmControl (library terba_ui_quiz).
add_library(terba_ui_quiz STATIC ${CMAKE_CURRENT_LIST_DIR}/TfmControl.cpp ${CMAKE_CURRENT_LIST_DIR}/TfmControl.h)
target_include_directories(terba_ui_quiz PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_ui_quiz PUBLIC terba_ui_common quiz Qt6::Widgets)
