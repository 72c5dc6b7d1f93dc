# bench_study: wall time of whole studies; count_study: the same studies for
# callgrind's instruction counts.
add_executable(bench_study ${CMAKE_CURRENT_LIST_DIR}/bench_study.cpp)
target_link_libraries(bench_study PRIVATE study benchmark::benchmark)
add_executable(count_study ${CMAKE_CURRENT_LIST_DIR}/count_study.cpp)
target_link_libraries(count_study PRIVATE study)
