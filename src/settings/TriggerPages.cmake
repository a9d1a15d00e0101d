# The triggers list and the page of one trigger with its action catalogue.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CQuarna_TriggersWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CQuarna_TriggerWidget.cpp
)

# The action catalogue is read from "music/Actuators.json" below the working
# folder: the build puts it beside the programs, and it is installed with
# the program's other data.
set(QUARNA_ACTION_CATALOGUE ${PROJECT_SOURCE_DIR}/resources/music/Actuators.json
    CACHE INTERNAL "The action catalogue of the trigger pages")
configure_file(${QUARNA_ACTION_CATALOGUE} ${CMAKE_BINARY_DIR}/bin/music/Actuators.json COPYONLY)
include(GNUInstallDirs)
install(FILES ${QUARNA_ACTION_CATALOGUE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quarna/music)
