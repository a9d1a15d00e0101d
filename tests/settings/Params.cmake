# The parameter widgets on a settings page over the recording device link.
quarna_add_test(NAME settings_params_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.h ${CMAKE_CURRENT_LIST_DIR}/Params_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_widgets quarna_shell quarna_test_support Qt5::Test
    QT)
set_target_properties(settings_params_test PROPERTIES AUTOMOC ON)

# A value parameter end to end: page, music engine, encoder overlay and the
# device simulator.
quarna_add_test(NAME settings_params_sim_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParamsDeviceSim_test.cpp
    LIBS quarna_settings quarna_test_engine_bench quarna_test_triggers quarna_test_process quarna_widgets
         quarna_engine quarna_test_support Qt5::Test
    QT)
target_compile_definitions(settings_params_sim_test PRIVATE QUARNA_DEVICESIM_PATH="$<TARGET_FILE:quarna-devicesim>")
add_dependencies(settings_params_sim_test quarna-devicesim)
