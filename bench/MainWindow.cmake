# The program's start to its first screen, against the device simulator,
# beside the headless engine host's start as the baseline.
if(TARGET quarna AND TARGET quarna-engine)
    add_executable(bench_program_start ${CMAKE_CURRENT_LIST_DIR}/bench_program_start.cpp)
    target_link_libraries(bench_program_start PRIVATE quarna_bench_support quarna_test_process benchmark::benchmark)
    target_compile_definitions(bench_program_start PRIVATE QUARNA_PROGRAM_PATH="$<TARGET_FILE:quarna>"
                               QUARNA_ENGINE_PATH="$<TARGET_FILE:quarna-engine>")
    add_dependencies(bench_program_start quarna quarna-engine quarna-devicesim)
endif()
