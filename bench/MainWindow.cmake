# The program's start to its first screen, against the device simulator.
if(TARGET quarna)
    add_executable(bench_program_start ${CMAKE_CURRENT_LIST_DIR}/bench_program_start.cpp)
    target_link_libraries(bench_program_start PRIVATE quarna_bench_support quarna_test_process benchmark::benchmark)
    target_compile_definitions(bench_program_start PRIVATE QUARNA_PROGRAM_PATH="$<TARGET_FILE:quarna>")
    add_dependencies(bench_program_start quarna quarna-devicesim)
endif()
