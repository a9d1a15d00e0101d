# The program's main window on the recording link with probe navigators:
# start-up, keys and wheel, the home key and the two looks.
quarna_add_test(NAME app_mainwindow_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainWindow_test.cpp ${CMAKE_CURRENT_LIST_DIR}/CommandLine_test.cpp
    LIBS quarna_app_mainwindow quarna_test_devicelink quarna_test_support quarna_test_shots Qt5::Test
    QT)
set_target_properties(app_mainwindow_test PROPERTIES AUTOMOC ON)
