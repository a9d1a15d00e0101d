# The layers of the program and what each may use. Libraries link only
# downward: a source may include the headers of its own layer and of the
# layers named after USES, and the Qt modules named after QT. The device link,
# the engine base, the mixer and the actuator model run without any GUI: the
# targets named after HEADLESS may not link Qt Gui or Widgets, not even
# through another library.
#
# The test "layers" checks every source under src/, tools/ and app/ against
# this table, and the link closure of the headless targets as configured.
# Tests may include anything and are not checked.
#
# quarna_layer(<name> FOLDER <folder> [USES <layer>...] [QT <module>...|ALL]
#              [HEADLESS <target>...])
# A folder belongs to the layer with the longest matching FOLDER.

set(QUARNA_LAYER_NAMES "")

function(quarna_layer name)
    cmake_parse_arguments(L "" "FOLDER" "USES;QT;HEADLESS" ${ARGN})
    set(QUARNA_LAYER_NAMES ${QUARNA_LAYER_NAMES} ${name} PARENT_SCOPE)
    set(QUARNA_LAYER_${name}_FOLDER ${L_FOLDER} PARENT_SCOPE)
    set(QUARNA_LAYER_${name}_USES ${L_USES} PARENT_SCOPE)
    set(QUARNA_LAYER_${name}_QT ${L_QT} PARENT_SCOPE)
    set(QUARNA_LAYER_${name}_HEADLESS ${L_HEADLESS} PARENT_SCOPE)
endfunction()

set(_below_shell json devicelink enginebase mixer actuators osc engine)
set(_gui_qt Core Gui Widgets Network)

quarna_layer(json        FOLDER src/json)
quarna_layer(devicelink  FOLDER src/devicelink            USES json
             QT Core Network  HEADLESS quarna_devicelink)
quarna_layer(enginebase  FOLDER src/devicelink/enginebase USES json devicelink
             QT Core          HEADLESS quarna_enginebase)
quarna_layer(mixer       FOLDER src/mixer                 USES json
                              HEADLESS quarna_mixer)
quarna_layer(actuators   FOLDER src/actuators             USES json devicelink
             QT Core          HEADLESS quarna_actuators)
quarna_layer(osc         FOLDER src/engine/osc)
quarna_layer(engine      FOLDER src/engine                USES json devicelink enginebase mixer actuators osc
             QT Core)
quarna_layer(shell       FOLDER src/shell                 USES ${_below_shell}
             QT ${_gui_qt})
quarna_layer(widgets     FOLDER src/widgets               USES ${_below_shell} shell
             QT ${_gui_qt})
# The screens stack in subsystem order: the monitor opens the device screens'
# FX jumps, and the strip setup and I/O screens reuse both.
quarna_layer(settings    FOLDER src/settings              USES ${_below_shell} shell widgets
             QT ${_gui_qt})
quarna_layer(screens     FOLDER src/screens               USES ${_below_shell} shell widgets settings
             QT ${_gui_qt})
quarna_layer(monitor     FOLDER src/monitor               USES ${_below_shell} shell widgets screens
             QT ${_gui_qt})
quarna_layer(stripsetup  FOLDER src/stripsetup            USES ${_below_shell} shell widgets screens monitor
             QT ${_gui_qt})

# What the command-line tools share: where their results and their trace go.
quarna_layer(tool-common    FOLDER tools/common)
quarna_layer(tool-json      FOLDER tools/json             USES json tool-common)
quarna_layer(tool-link      FOLDER tools/link             USES json devicelink tool-common  QT Core)
quarna_layer(tool-mixer     FOLDER tools/mixer            USES json mixer tool-common)
quarna_layer(tool-devicesim FOLDER tools/devicesim        USES json devicelink tool-common)
quarna_layer(tool-engine    FOLDER tools/engine           USES ${_below_shell} shell tool-common  QT Core)
quarna_layer(tool-picgen    FOLDER tools/picgen           QT Core Gui)
quarna_layer(tool-gallery   FOLDER tools/gallery
             USES ${_below_shell} shell widgets settings screens monitor stripsetup  QT ${_gui_qt})
quarna_layer(app            FOLDER app
             USES ${_below_shell} shell widgets settings screens monitor stripsetup  QT ALL)


# Writes the table and the link closure of every headless target for the
# check; called once every target exists.
function(quarna_write_layers file)
    set(text "")
    foreach(name IN LISTS QUARNA_LAYER_NAMES)
        string(APPEND text "set(LAYER_${name}_FOLDER \"${QUARNA_LAYER_${name}_FOLDER}\")\n"
                           "set(LAYER_${name}_USES \"${QUARNA_LAYER_${name}_USES}\")\n"
                           "set(LAYER_${name}_QT \"${QUARNA_LAYER_${name}_QT}\")\n")
        foreach(target IN LISTS QUARNA_LAYER_${name}_HEADLESS)
            if(NOT TARGET ${target})
                message(FATAL_ERROR "Layer ${name}: no target ${target}")
            endif()
            _quarna_link_closure(${target} closure)
            string(APPEND text "list(APPEND HEADLESS_TARGETS ${target})\n"
                               "set(CLOSURE_${target} \"${closure}\")\n")
        endforeach()
    endforeach()
    string(APPEND text "set(LAYER_NAMES \"${QUARNA_LAYER_NAMES}\")\n")
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

# Every library that linking `target` brings in, whether named directly, in an
# interface or as a link-only dependency of a static library.
function(_quarna_link_closure target out)
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            list(APPEND pending ${aliased})
        endif()
        set(deps "")
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND deps ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND deps ${interface})
        endif()
        foreach(dep IN LISTS deps)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
            if(NOT dep MATCHES "^\\$<")
                list(APPEND pending ${dep})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()
