# Checks the sources under src/, tools/ and app/ and the headless targets'
# link closure against the layer table (QuarnaLayers.cmake); fails with one
# line per violation.
#
# cmake -DSOURCE_DIR=<root> -DLAYERS_FILE=<written table>
#       -DQT_INCLUDE_ROOT=<folder holding QtCore, QtGui, ...> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.18)

include(${LAYERS_FILE})

set(forbidden_in_headless Qt5::Gui Qt5::Widgets)

# The layer that owns a path relative to SOURCE_DIR: the longest folder that
# holds it; empty when none does.
function(owning_layer path out)
    set(best "")
    set(best_length 0)
    foreach(name IN LISTS LAYER_NAMES)
        set(folder "${LAYER_${name}_FOLDER}")
        string(LENGTH "${folder}" length)
        if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
            set(best ${name})
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB qt_modules RELATIVE ${QT_INCLUDE_ROOT} ${QT_INCLUDE_ROOT}/Qt*)

# The Qt module of an angle-bracket include, or empty for anything else.
function(qt_module header out)
    set(module "")
    if(header MATCHES "^Qt([A-Za-z]+)/")
        set(module ${CMAKE_MATCH_1})
    elseif(header MATCHES "^Q")
        foreach(candidate IN LISTS qt_modules)
            if(EXISTS ${QT_INCLUDE_ROOT}/${candidate}/${header}
               AND NOT IS_DIRECTORY ${QT_INCLUDE_ROOT}/${candidate}/${header})
                string(REGEX REPLACE "^Qt" "" module ${candidate})
                break()
            endif()
        endforeach()
    endif()
    set(${out} "${module}" PARENT_SCOPE)
endfunction()

set(violations "")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
list(SORT sources)

foreach(source IN LISTS sources)
    owning_layer(${source} layer)
    if(NOT layer)
        list(APPEND violations "${source}: its folder belongs to no layer")
        continue()
    endif()
    get_filename_component(source_dir ${source} DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        if(line MATCHES "include[ \t]*\"([^\"]+)\"")
            # Resolved as the compiler does: beside the source first, then
            # from src/.
            set(header ${CMAKE_MATCH_1})
            if(EXISTS ${SOURCE_DIR}/${source_dir}/${header})
                get_filename_component(target ${SOURCE_DIR}/${source_dir}/${header} ABSOLUTE)
            elseif(EXISTS ${SOURCE_DIR}/src/${header})
                get_filename_component(target ${SOURCE_DIR}/src/${header} ABSOLUTE)
            else()
                continue()
            endif()
            file(RELATIVE_PATH target ${SOURCE_DIR} ${target})
            owning_layer(${target} target_layer)
            if(NOT target_layer STREQUAL layer AND NOT target_layer IN_LIST LAYER_${layer}_USES)
                list(APPEND violations "${source}: layer ${layer} may not include \"${header}\" (layer ${target_layer})")
            endif()
        elseif(line MATCHES "include[ \t]*<([^>]+)>")
            qt_module(${CMAKE_MATCH_1} module)
            if(module AND NOT LAYER_${layer}_QT STREQUAL "ALL" AND NOT module IN_LIST LAYER_${layer}_QT)
                list(APPEND violations "${source}: layer ${layer} may not use Qt ${module} (<${CMAKE_MATCH_1}>)")
            endif()
        endif()
    endforeach()
endforeach()

foreach(target IN LISTS HEADLESS_TARGETS)
    foreach(library IN LISTS forbidden_in_headless)
        if(library IN_LIST CLOSURE_${target})
            list(APPEND violations "${target} links ${library}")
        endif()
    endforeach()
endforeach()

list(LENGTH sources count)
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Layers crossed:\n${text}")
endif()
message(STATUS "${count} sources keep to their layers; headless targets: ${HEADLESS_TARGETS}")
