# The device parameters and the device pages of the settings tree.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DeviceParamReads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamQuarnaCaseTemperature.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParam_BoardRevisions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamMultiChoice_SampleRate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamMultiChoice_ADAudioDataFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParam_PTPMaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParam_ST2022Mode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamMultiChoice_GPIO_MIDI_ConnectorMode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamMultiChoice_Actions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceSettingsPages.cpp
)
