# The peering screen: a modules table opened against a simulated converter,
# against the device client alone reading the same tree.
add_executable(bench_peering ${CMAKE_CURRENT_LIST_DIR}/bench_peering.cpp)
target_link_libraries(bench_peering PRIVATE quarna_bench_qt_main quarna_bench_support quarna_screens
                                            quarna_test_simulator)
