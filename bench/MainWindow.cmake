# The program's start to its first screen, against the device simulator,
# beside a bare Qt window's start to its first paint and the headless engine
# host's start as the baselines.
if(TARGET quarna AND TARGET quarna-engine)
    add_executable(bare_first_paint ${CMAKE_CURRENT_LIST_DIR}/bare_first_paint.cpp)
    target_link_libraries(bare_first_paint PRIVATE Qt5::Widgets)
    add_executable(bench_program_start ${CMAKE_CURRENT_LIST_DIR}/bench_program_start.cpp)
    target_link_libraries(bench_program_start PRIVATE quarna_bench_support quarna_test_process benchmark::benchmark)
    target_compile_definitions(bench_program_start PRIVATE QUARNA_PROGRAM_PATH="$<TARGET_FILE:quarna>"
                               QUARNA_ENGINE_PATH="$<TARGET_FILE:quarna-engine>"
                               QUARNA_BARE_WINDOW_PATH="$<TARGET_FILE:bare_first_paint>")
    add_dependencies(bench_program_start quarna quarna-engine quarna-devicesim bare_first_paint)
endif()
