# The EQ screen's response curves: recomputing 1 and 12 dirty bands, and
# painting the curve area against the raster floor.
add_executable(bench_eq_curves ${CMAKE_CURRENT_LIST_DIR}/bench_eq_curves.cpp)
target_link_libraries(bench_eq_curves PRIVATE quarna_bench_qt_main quarna_screens)
