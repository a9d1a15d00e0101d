# The I/O meters screen's pages: a meter state of 400 channels applied and
# both pages painted, each against its floor.
add_executable(bench_io_meters ${CMAKE_CURRENT_LIST_DIR}/bench_io_meters.cpp)
target_link_libraries(bench_io_meters PRIVATE quarna_bench_qt_main quarna_stripsetup quarna_widgets quarna_json)
