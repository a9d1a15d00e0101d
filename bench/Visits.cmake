# The program's resident size and heap across 1000 visits of its screens on
# the device simulator, against the first 100 visits of the same run.
# Not a Google Benchmark: scripts/bench leaves it out; run it by hand.
if(TARGET quarna_app_musicwindow)
    add_executable(measure_visits ${CMAKE_CURRENT_LIST_DIR}/measure_visits.cpp)
    target_link_libraries(measure_visits PRIVATE quarna_bench_support quarna_app_musicwindow)
    add_dependencies(measure_visits quarna-devicesim)
endif()
