# The music mission's settings tree: the pages the settings navigator builds
# by page id, and the LED object it hands to the debug page.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CQuarna_PresetsWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicSettingsPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsHardware.cpp
)
