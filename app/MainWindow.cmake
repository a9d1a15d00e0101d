# The program's main windows and its entry. The windows are a library of
# their own so that the tests and the benchmark build them as the program
# does; the program itself is build/bin/quarna.
add_library(quarna_app_mainwindow STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CKeyRepeatPairing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMainWindowStartup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quarna_MainWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quarna_MainWindow_Keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarnaCommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarnaProxyStyle.cpp
)
target_include_directories(quarna_app_mainwindow PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quarna_app_mainwindow PUBLIC quarna_widgets quarna_shell quarna_engine quarna_actuators
                                                   quarna_devicelink quarna_json Qt5::Widgets)
set_target_properties(quarna_app_mainwindow PROPERTIES AUTOMOC ON)
# Remote mode: the device on the network, its splash, key faces and events.
target_sources(quarna_app_mainwindow PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Quarna_MainWindow_Remote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CRemoteMissionState.cpp
)

# The music mission's window and the program, once the navigators exist.
if(TARGET quarna_app_navigators)
    add_library(quarna_app_musicwindow STATIC
        ${CMAKE_CURRENT_LIST_DIR}/QuarnaMusic_MainWindow.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CFirstScreenShot.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CTerminationSignals.cpp
    )
    target_link_libraries(quarna_app_musicwindow PUBLIC quarna_app_mainwindow quarna_app_navigators)
    set_target_properties(quarna_app_musicwindow PROPERTIES AUTOMOC ON)

    add_executable(quarna ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
    target_link_libraries(quarna PRIVATE quarna_app_musicwindow)
endif()
