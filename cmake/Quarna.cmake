# quarna_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT]
#                 [ISOLATED] [TIMEOUT <seconds>] [LABELS <labels...>])
# Every GoogleTest suite becomes a CTest test of its own, its cases run one
# after the other in one process, so ctest -j runs the suites in parallel and
# `ctest -R <Suite>` runs one; `<program> --gtest_filter=Suite.Case` runs a
# single case. ISOLATED gives each case a CTest test and a process of its own
# (`ctest -R Suite.Case`), for cases that cannot share a process. QT links the
# QApplication-based main. TIMEOUT (240 s by default) is per case; a suite
# has the sum of its cases', at most 900 s.
#
# <name> is an object library of the call's sources, so target_* calls on it
# (definitions, dependencies, AUTOMOC) keep working. The calls of one tests/
# folder that share the main, the isolation, the time-out and the labels are
# linked into one program,
# tests/tests_<folder>[_qt][_isolated][_t<timeout>][_<labels>]: linking and
# listing a hundred sanitized programs cost more than compiling their tests.
# With QUARNA_TSAN every call is a program of its own, tests/<name>, so that
# the ThreadSanitizer tree builds only the tests it runs; so is a call that
# lists a header for AUTOMOC.
function(quarna_add_test)
    cmake_parse_arguments(T "QT;ISOLATED" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 240)
    endif()
    if(T_QT)
        set(main quarna_qt_test_main)
    else()
        set(main quarna_test_main)
    endif()

    # A header among the sources is there for AUTOMOC, and its moc output
    # would be defined again by every other call of the folder that lists it.
    set(headers ${T_SOURCES})
    list(FILTER headers INCLUDE REGEX "\\.(h|hpp)$")
    if(QUARNA_TSAN OR headers)
        add_executable(${T_NAME} ${T_SOURCES})
        target_link_libraries(${T_NAME} PRIVATE ${main} ${T_LIBS} GTest::gtest GTest::gmock)
        _quarna_test_program(${T_NAME} ${T_TIMEOUT} "${T_LABELS}" ${T_ISOLATED})
        set_target_properties(${T_NAME} PROPERTIES QUARNA_TEST_PROGRAM ${T_NAME})
        return()
    endif()

    add_library(${T_NAME} OBJECT ${T_SOURCES})
    target_link_libraries(${T_NAME} PUBLIC ${main} ${T_LIBS} GTest::gtest GTest::gmock)

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "tests_${folder}" program)
    if(T_QT)
        string(APPEND program _qt)
    endif()
    if(T_ISOLATED)
        string(APPEND program _isolated)
    endif()
    if(NOT T_TIMEOUT EQUAL 240)
        string(APPEND program _t${T_TIMEOUT})
    endif()
    if(T_LABELS)
        string(JOIN _ labels ${T_LABELS})
        string(MAKE_C_IDENTIFIER "${labels}" labels)
        string(APPEND program _${labels})
    endif()
    if(NOT TARGET ${program})
        add_executable(${program})
        _quarna_test_program(${program} ${T_TIMEOUT} "${T_LABELS}" ${T_ISOLATED})
    endif()
    target_link_libraries(${program} PRIVATE ${T_NAME})
    # Whoever runs one call's cases by hand (a filter under xvfb-run, say)
    # finds its program here: get_target_property(p <name> QUARNA_TEST_PROGRAM).
    set_target_properties(${T_NAME} PROPERTIES QUARNA_TEST_PROGRAM ${program})
endfunction()

# The program's place and the listing of its suites after each link
# (cmake/QuarnaTestSuites.cmake), which CTest includes.
function(_quarna_test_program program timeout labels isolated)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT isolated)
        set(isolated OFF)
    endif()
    set(listing ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake)
    # Until the program is built, CTest reports it as not built.
    if(NOT EXISTS ${listing})
        file(WRITE ${listing}
             "add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\n")
    endif()
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND}
                -D PROGRAM=$<TARGET_FILE:${program}>
                -D OUT=${listing}
                -D TIMEOUT=${timeout}
                "-D LABELS=${labels}"
                -D ISOLATED=${isolated}
                -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
                -D SHOTS_DIR=${CMAKE_BINARY_DIR}/shots
                -P ${PROJECT_SOURCE_DIR}/cmake/QuarnaTestSuites.cmake
        BYPRODUCTS ${listing}
        VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing})
endfunction()

# quarna_add_display_test(NAME <name> COMMAND <command...>
#                         [ENVIRONMENT <VAR=value...>]
#                         [ENVIRONMENT_MODIFICATION <VAR=op:value...>])
# A test on a virtual X display: the command runs under xvfb-run on a free
# display number (-a, so that runs side by side do not meet), with Qt on its
# X platform and without a GL integration. Nothing of the program draws with
# OpenGL, and the X platform's GLX integration loads the machine's GL driver
# (on a machine without a GPU, Mesa's software one), whose own leak
# LeakSanitizer reports at exit after the driver has been unloaded, with no
# module left that a suppression could name. Every program the test starts
# inherits this environment. Further properties (TIMEOUT, LABELS, ...) are
# set on <name> by the caller. Does nothing where xvfb-run is missing.
set(QUARNA_DISPLAY_TEST_ENVIRONMENT "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=none")
function(quarna_add_display_test)
    cmake_parse_arguments(D "" "NAME" "COMMAND;ENVIRONMENT;ENVIRONMENT_MODIFICATION" ${ARGN})
    find_program(QUARNA_XVFB_RUN xvfb-run)
    if(NOT QUARNA_XVFB_RUN)
        return()
    endif()
    add_test(NAME ${D_NAME} COMMAND ${QUARNA_XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${D_COMMAND})
    set(environment ${QUARNA_DISPLAY_TEST_ENVIRONMENT} ${D_ENVIRONMENT})
    set_tests_properties(${D_NAME} PROPERTIES ENVIRONMENT "${environment}")
    if(D_ENVIRONMENT_MODIFICATION)
        set_tests_properties(${D_NAME} PROPERTIES ENVIRONMENT_MODIFICATION "${D_ENVIRONMENT_MODIFICATION}")
    endif()
endfunction()
