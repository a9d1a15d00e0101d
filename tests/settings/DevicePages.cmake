# The device page tests' description of a page.
add_library(quarna_test_devicepages STATIC DevicePageDescription.h DevicePageDescription.cpp)
target_include_directories(quarna_test_devicepages PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quarna_test_devicepages PUBLIC quarna_settings quarna_test_devicelink quarna_shell
                      Qt5::Widgets)

# The device parameters, and the device pages against their tables.
quarna_add_test(NAME settings_device_pages_test
    SOURCES DeviceParams_test.cpp DevicePages_test.cpp
    LIBS quarna_test_devicepages quarna_settings quarna_test_devicelink quarna_widgets quarna_shell
         quarna_test_support quarna_test_shots Qt5::Test
    QT)

# The device pages against the device simulator in local mode.
quarna_add_test(NAME settings_device_pages_sim_test
    SOURCES DevicePagesDeviceSim_test.cpp
    LIBS quarna_settings quarna_test_devicelink quarna_test_enginehost quarna_devicelink quarna_widgets quarna_shell
         quarna_test_support Qt5::Test
    QT)
