# bench_startup: wall time from starting the program to the first paint of
# its main window, the plugin terbafirstpaint ending it there.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(terba_first_paint MODULE ${CMAKE_CURRENT_LIST_DIR}/FirstPaint.cpp)
set_target_properties(terba_first_paint PROPERTIES
  AUTOMOC ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/plugins/generic)
target_link_libraries(terba_first_paint PRIVATE Qt6::Widgets)

add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE benchmark::benchmark)
target_compile_definitions(bench_startup PRIVATE
  TERBA_PROGRAM="$<TARGET_FILE:terba>"
  TERBA_FIRST_PAINT_PLUGIN_PATH="${CMAKE_CURRENT_BINARY_DIR}/plugins")
add_dependencies(bench_startup terba terba_first_paint terba_data)
