# Speed of the property unit: wall time per call (bench_properties) and a
# plain driver for instruction counts under callgrind (count_properties).
add_executable(bench_properties ${CMAKE_CURRENT_SOURCE_DIR}/bench_properties.cpp)
target_link_libraries(bench_properties PRIVATE mirtel benchmark::benchmark)

add_executable(count_properties ${CMAKE_CURRENT_SOURCE_DIR}/count_properties.cpp)
target_link_libraries(count_properties PRIVATE mirtel)
