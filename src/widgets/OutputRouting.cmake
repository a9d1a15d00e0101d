# The bus routing page, its output pair buttons and the pair's chooser.
target_sources(quarna_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/COutputRoutingButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/COutputRoutingPopUpWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/COutputRoutingWidget.cpp)
