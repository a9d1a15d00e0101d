# The rows edited with spin buttons and the encoder: channel delays, date and
# time, and the LED and screen colour service row.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CRow_Delay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CRow_DateTime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQuarna_Row_DebugColor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSettingsRowsWidget_SpinRows.cpp
)
