# Run after a test program is linked (cmake -P): lists its GoogleTest cases
# and writes the CTest tests for them into OUT, which CTest includes.
#
# Each suite is one CTest test, run in one process (--gtest_filter=Suite.*):
# a sanitized Qt program's start and exit cost more than most of its cases,
# and a thousand of them made the test stage twice as long. A program built
# with ISOLATED keeps one test and one process per case, for cases that may
# not share a process (program-wide state that only a fresh start resets).
#
# Arguments: PROGRAM, OUT, TIMEOUT (per case), LABELS (;-separated, may be
# empty), ISOLATED (ON/OFF), SOURCE_DIR, SHOTS_DIR.

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors
    TIMEOUT 60)
if(NOT status EQUAL 0)
    file(REMOVE "${OUT}")
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${status}):\n${listing}${errors}")
endif()

get_filename_component(program_name "${PROGRAM}" NAME)
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    # "Suite.  # TypeParam = ..." and "  Case  # GetParam() = ..."
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line STREQUAL "")
        continue()
    endif()
    if(line MATCHES "^  ")
        string(STRIP "${line}" case)
        if(suite STREQUAL "" OR case MATCHES "^DISABLED_" OR suite MATCHES "^(.*/)?DISABLED_")
            continue()
        endif()
        math(EXPR count_${suite_id} "${count_${suite_id}} + 1")
        list(APPEND cases_${suite_id} "${suite}${case}")
    else()
        set(suite "${line}")
        string(MAKE_C_IDENTIFIER "${suite}" suite_id)
        if(NOT DEFINED count_${suite_id})
            set(count_${suite_id} 0)
            list(APPEND suites "${suite}")
        endif()
    endif()
endforeach()

# Each value one argument: a ;-list of labels stays one value.
set(properties " ENVIRONMENT [==[QUARNA_SOURCE_DIR=${SOURCE_DIR}]==]")
string(APPEND properties " ENVIRONMENT_MODIFICATION [==[QUARNA_SHOTS_DIR=set:${SHOTS_DIR}]==]")
if(NOT LABELS STREQUAL "")
    string(APPEND properties " LABELS [==[${LABELS}]==]")
endif()

set(text "# Written by cmake/QuarnaTestSuites.cmake for ${program_name}.\n")
foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" suite_id)
    if(count_${suite_id} EQUAL 0)
        continue()
    endif()
    string(REGEX REPLACE "\\.$" "" suite_name "${suite}")
    if(ISOLATED)
        set(names ${cases_${suite_id}})
        set(filters ${cases_${suite_id}})
        set(timeout ${TIMEOUT})
        set(cost 1)
    else()
        set(names "${suite_name}")
        set(filters "${suite}*")
        math(EXPR timeout "${TIMEOUT} * ${count_${suite_id}}")
        # A hung case still ends its suite within a quarter of an hour.
        if(timeout GREATER 900)
            set(timeout 900)
        endif()
        set(cost ${count_${suite_id}})
    endif()
    foreach(name filter IN ZIP_LISTS names filters)
        # One suite name in two programs of a folder: the later one is
        # named after its program as well.
        string(APPEND text
            "if(DEFINED \"quarna_test_${name}\")\n"
            "  set(quarna_name [==[${name}@${program_name}]==])\n"
            "else()\n"
            "  set(quarna_name [==[${name}]==])\n"
            "endif()\n"
            "set(\"quarna_test_${name}\" 1)\n"
            "add_test(\"\${quarna_name}\" [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties(\"\${quarna_name}\" PROPERTIES${properties} TIMEOUT ${timeout} COST ${cost})\n")
    endforeach()
endforeach()
file(WRITE "${OUT}" "${text}")
