# The triggers list and the trigger page on the recording device link.
quarna_add_test(NAME settings_trigger_pages_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/TriggersPage_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TriggerPage_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support quarna_test_shots
         Qt5::Test
    QT)
set_target_properties(settings_trigger_pages_test PROPERTIES AUTOMOC ON)

# The trigger pages on the device simulator, with the music engine in this
# process and the shipped action catalogue.
quarna_add_test(NAME settings_trigger_pages_sim_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/TriggerPagesDeviceSim_test.cpp
    LIBS quarna_settings quarna_engine quarna_test_engine_bench quarna_test_enginehost quarna_test_devicelink
         quarna_test_support quarna_test_shots Qt5::Test
    LABELS end-to-end
    QT)
set_target_properties(settings_trigger_pages_sim_test PROPERTIES AUTOMOC ON)
add_dependencies(settings_trigger_pages_sim_test quarna-devicesim)
