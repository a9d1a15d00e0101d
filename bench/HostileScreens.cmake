# Every screen opened on hostile device documents (lists of any length, names
# of any size): the longest block of the main thread and the memory growth
# per case and screen, each in a child process with a time cap.
# Not a Google Benchmark: scripts/bench leaves it out; run it by hand.
if(TARGET quarna_app_navigators)
    add_executable(measure_hostile_screens
        ${CMAKE_CURRENT_LIST_DIR}/measure_hostile_screens.cpp
        ${PROJECT_SOURCE_DIR}/tools/gallery/CGalleryDeviceLink.cpp)
    target_include_directories(measure_hostile_screens PRIVATE ${PROJECT_SOURCE_DIR}/tools/gallery)
    target_compile_definitions(measure_hostile_screens PRIVATE QUARNA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(measure_hostile_screens PRIVATE quarna_bench_engine_rig quarna_app_navigators
                                                          quarna_devicesim_service quarna_test_simulator quarna_mixer
                                                          quarna_json Qt5::Test)
endif()
