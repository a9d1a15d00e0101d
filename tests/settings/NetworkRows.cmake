# The network address row and the mixer gain row on a page fed by device
# configurations.
quarna_add_test(NAME settings_network_rows_test
    SOURCES SettingsPageTest.h RowIPAddress_test.cpp RowMixer_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support Qt5::Test
    QT)
set_target_properties(settings_network_rows_test PROPERTIES AUTOMOC ON)
