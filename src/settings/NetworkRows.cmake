# The network address row and the mixer gain row.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CRow_IPAddress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CRow_Mixer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSettingsRowsWidget_Network.cpp
)
