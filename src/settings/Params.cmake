# The parameter widgets that parameter rows carry, and their style holder.
target_sources(quarna_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActionValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CClassParam_properties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamOnOff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamMultiChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamAction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CParamGoto.cpp
)
