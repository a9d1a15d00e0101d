# The pages of the music settings tree over the recording device link.
quarna_add_test(NAME settings_tree_pages_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/PresetsPage_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/MusicSettingsPages_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support quarna_test_shots
         Qt5::Test
    QT)
set_target_properties(settings_tree_pages_test PROPERTIES AUTOMOC ON)
