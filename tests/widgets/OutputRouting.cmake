# The bus routing page on hand-made mixer documents.
quarna_add_test(NAME widgets_output_routing_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OutputRouting_test.cpp
    LIBS quarna_widgets quarna_shell quarna_test_shots quarna_test_support Qt5::Test
    QT)

# The music engine's configuration and echoes, from the device simulator and
# the headless engine host; the benchmarks use the same session.
add_library(quarna_test_routing_session STATIC ${CMAKE_CURRENT_LIST_DIR}/RoutingEngineSession.cpp)
target_include_directories(quarna_test_routing_session PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quarna_test_routing_session PUBLIC quarna_test_enginehost quarna_json)

# The page against the music engine on the device simulator.
quarna_add_test(NAME widgets_output_routing_engine_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OutputRoutingEngine_test.cpp
    LIBS quarna_test_routing_session quarna_widgets quarna_shell quarna_test_shots quarna_test_support Qt5::Test
    QT
    LABELS end-to-end
    TIMEOUT 180)
