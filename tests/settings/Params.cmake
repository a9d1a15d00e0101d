# The parameter widgets on a settings page over the recording device link.
quarna_add_test(NAME settings_params_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/Params_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support Qt5::Test
    QT)
set_target_properties(settings_params_test PROPERTIES AUTOMOC ON)
