# The device parameters on a page of rows.
quarna_add_test(NAME settings_device_pages_test
    SOURCES DeviceParams_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support Qt5::Test
    QT)
