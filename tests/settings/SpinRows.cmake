# The spin rows on a settings page over the recording device link.
quarna_add_test(NAME settings_spinrows_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/RowDelay_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RowDateTime_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RowDebugColor_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_test_shots quarna_widgets quarna_shell quarna_test_support Qt5::Test
    QT)
set_target_properties(settings_spinrows_test PROPERTIES AUTOMOC ON)
