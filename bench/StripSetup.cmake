# The strip setup screen's layout of 88 strips and a new display order,
# against parsing the order's notification.
add_executable(bench_strip_setup ${CMAKE_CURRENT_LIST_DIR}/bench_strip_setup.cpp)
target_link_libraries(bench_strip_setup PRIVATE quarna_bench_qt_main quarna_stripsetup quarna_json)
