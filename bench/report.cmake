# The printed list's layout beside a raw SQLite walk; include() this from bench/CMakeLists.txt.
add_executable(bench_report ${CMAKE_CURRENT_LIST_DIR}/bench_report.cpp)
target_link_libraries(bench_report PRIVATE bench_catalogue units project_options)
