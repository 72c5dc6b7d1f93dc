# bench_startup: the program's start-up to the first paint of its main
# window, from main (the window started in a child process) and as a whole
# (the program started with the plugin terbafirstpaint, which ends it there).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(terba_first_paint_watch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FirstPaintWatch.cpp ${CMAKE_CURRENT_LIST_DIR}/FirstPaintWatch.h)
target_include_directories(terba_first_paint_watch PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terba_first_paint_watch PUBLIC Qt6::Widgets)
set_target_properties(terba_first_paint_watch PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(terba_first_paint MODULE ${CMAKE_CURRENT_LIST_DIR}/FirstPaint.cpp)
set_target_properties(terba_first_paint PROPERTIES
  AUTOMOC ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/plugins/generic)
target_link_libraries(terba_first_paint PRIVATE terba_first_paint_watch)

add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE terba_ui_main terba_first_paint_watch benchmark::benchmark)
get_target_property(TERBA_STAGE_DIR terba_data STAGE_DIR)
target_compile_definitions(bench_startup PRIVATE
  TERBA_PROGRAM="$<TARGET_FILE:terba>"
  TERBA_STAGE_DIR="${TERBA_STAGE_DIR}"
  TERBA_FIRST_PAINT_PLUGIN_PATH="${CMAKE_CURRENT_BINARY_DIR}/plugins")
add_dependencies(bench_startup terba terba_first_paint terba_data)
