# The bus routing page taking the engine's whole configuration and one
# bus's echo, with the documents from the device simulator and the
# headless engine host.
add_executable(bench_output_routing
    ${CMAKE_CURRENT_LIST_DIR}/bench_output_routing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BenchFolder.cpp
    ${PROJECT_SOURCE_DIR}/tests/widgets/RoutingEngineSession.cpp)
target_include_directories(bench_output_routing PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/widgets)
target_link_libraries(bench_output_routing PRIVATE quarna_bench_qt_main quarna_test_enginehost quarna_widgets quarna_json)
