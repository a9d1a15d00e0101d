# quarna_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT]
#                 [TIMEOUT <seconds>])
# One executable per unit; every GoogleTest case becomes a CTest test, so
# ctest -j runs them in parallel. QT links the QApplication-based main.
# TIMEOUT (120 s by default) is per case.
function(quarna_add_test)
    cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE quarna_qt_test_main)
    else()
        target_link_libraries(${T_NAME} PRIVATE quarna_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QUARNA_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUARNA_SHOTS_DIR=${CMAKE_BINARY_DIR}/shots"
                   TIMEOUT ${T_TIMEOUT})
endfunction()
