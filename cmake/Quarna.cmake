# quarna_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT]
#                 [TIMEOUT <seconds>] [LABELS <labels...>])
# One executable per unit; every GoogleTest case becomes a CTest test, so
# ctest -j runs them in parallel. QT links the QApplication-based main.
# TIMEOUT (120 s by default) is per case.
function(quarna_add_test)
    cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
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
    set(labels "")
    if(T_LABELS)
        set(labels LABELS "${T_LABELS}")
    endif()
    # The discovery flattens the property values into one list, so no value
    # may be a list itself: a second variable in ENVIRONMENT would shift
    # every property after it. Each variable is a property of its own.
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${T_TIMEOUT} ${labels}
                   ENVIRONMENT "QUARNA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                   ENVIRONMENT_MODIFICATION "QUARNA_SHOTS_DIR=set:${CMAKE_BINARY_DIR}/shots")
endfunction()
