# The program's main window on the recording link with probe navigators:
# start-up, keys and wheel, the home key and the two looks.
quarna_add_test(NAME app_mainwindow_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainWindow_test.cpp ${CMAKE_CURRENT_LIST_DIR}/CommandLine_test.cpp
    LIBS quarna_app_mainwindow quarna_test_devicelink quarna_test_support quarna_test_shots Qt5::Test
    QT)
set_target_properties(app_mainwindow_test PROPERTIES AUTOMOC ON)

# The home key held on a real X server: key events through the XTest
# extension, the test run again under xvfb-run on the X platform (it skips
# itself on the offscreen one).
find_package(X11)
find_program(QUARNA_XVFB_RUN xvfb-run)
if(TARGET X11::Xtst)
    target_sources(app_mainwindow_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CXKeySender.cpp)
    # PUBLIC: the call is linked into its folder's program, which needs them.
    target_link_libraries(app_mainwindow_test PUBLIC X11::Xtst X11::X11)
    target_compile_definitions(app_mainwindow_test PRIVATE QUARNA_HAVE_XTEST)
    if(QUARNA_XVFB_RUN)
        get_target_property(mainwindow_program app_mainwindow_test QUARNA_TEST_PROGRAM)
        # The X platform's keyboard library reads key names past their end
        # (as the program's own test notes), and Qt's D-Bus use there keeps
        # a buffer of libdbus to the end.
        quarna_add_display_test(NAME app_mainwindow_xvfb
            COMMAND $<TARGET_FILE:${mainwindow_program}>
                    --gtest_filter=MainWindowTest.HoldingTheHomeKeyOnAnXDisplayOpensTheSettingsLook
            ENVIRONMENT "QUARNA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0;LSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/program-lsan.supp:print_suppressions=0")
        set_tests_properties(app_mainwindow_xvfb PROPERTIES TIMEOUT 240)
    endif()
endif()

# The music mission's window with its real navigators, once they exist.
if(TARGET quarna_app_musicwindow)
    quarna_add_test(NAME app_musicwindow_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MusicMainWindow_test.cpp
        LIBS quarna_app_musicwindow quarna_test_devicelink quarna_test_support quarna_test_shots Qt5::Test
        QT)
endif()

# The music window in remote mode against the device simulator's cometd
# service, found through the avahi daemon of the loopback interface; with
# --music the simulator runs the music engine (quarna-engine) on a local
# channel of the test's own.
if(TARGET quarna_app_musicwindow)
    quarna_add_test(NAME app_remotewindow_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/RemoteMainWindow_test.cpp
        LIBS quarna_app_musicwindow quarna_test_remote quarna_test_simulator quarna_test_enginehost
             quarna_test_screens quarna_test_devicelink quarna_test_support quarna_test_shots Qt5::Test
        QT)
endif()

# The program on a virtual display against the device simulator; it leaves
# the picture of its first screen in build/screenshot.png, which the test
# compares with what the display shows. Needs the program, which needs the
# navigators, xvfb-run and Xlib.
find_program(QUARNA_XVFB_RUN xvfb-run)
if(TARGET quarna AND QUARNA_XVFB_RUN AND TARGET X11::X11)
    add_executable(app_program_test ${CMAKE_CURRENT_LIST_DIR}/Program_test.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/CXWindowGrab.cpp)
    target_link_libraries(app_program_test PRIVATE quarna_test_main quarna_test_enginehost quarna_test_support
                                                   Qt5::Gui GTest::gtest X11::X11)
    set_target_properties(app_program_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(app_program_test PRIVATE QUARNA_PROGRAM_PATH="$<TARGET_FILE:quarna>"
                                                        QUARNA_SCREENSHOT_PATH="${CMAKE_BINARY_DIR}/screenshot.png"
                                                        QUARNA_PROGRAM_LSAN="${CMAKE_CURRENT_LIST_DIR}/program-lsan.supp")
    add_dependencies(app_program_test quarna quarna-devicesim)
    quarna_add_display_test(NAME app_program_xvfb COMMAND $<TARGET_FILE:app_program_test>
                            ENVIRONMENT "QUARNA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    set_tests_properties(app_program_xvfb PROPERTIES TIMEOUT 420 LABELS end-to-end)
endif()

# scripts/run itself on a virtual display with the programs of this tree: its
# first-screen line, the music mission's file, and a "reboot" from the
# program (pressed through the X server with xdotool) that brings the device
# and the program up again. Skipped without xdotool.
if(TARGET quarna AND QUARNA_XVFB_RUN)
    quarna_add_display_test(NAME app_run_restart
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/RunRestart.sh ${PROJECT_SOURCE_DIR} $<TARGET_FILE_DIR:quarna>
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0;LSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/program-lsan.supp:print_suppressions=0")
    set_tests_properties(app_run_restart PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS end-to-end)
endif()
