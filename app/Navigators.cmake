# The music mission's two navigators with their registries of screens.
add_library(quarna_app_navigators STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CQuarnaMusic_NavigatorWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQuarnaMusic_Settings_NavigatorWidget.cpp
)
target_include_directories(quarna_app_navigators PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quarna_app_navigators PUBLIC quarna_screens quarna_monitor quarna_stripsetup quarna_settings quarna_widgets quarna_shell
                                                   quarna_actuators Qt5::Core Qt5::Gui Qt5::Widgets)
set_target_properties(quarna_app_navigators PROPERTIES AUTOMOC ON)
# The strip setup and I/O screens and the FX side panels, whose creators
# the music navigator installs.
target_link_libraries(quarna_app_navigators PUBLIC quarna_stripsetup)
