# The music mission's two navigators with their registries, on the recording
# device link; the screens they show are grabbed for review. The home and
# missions pages install the application's sheet, which stays for the rest
# of the process, so each case has a process of its own.
quarna_add_test(NAME app_navigators_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Navigators_test.cpp
    LIBS quarna_app_navigators quarna_test_devicelink quarna_test_support quarna_test_shots Qt5::Test
    QT ISOLATED)

# The settings side on the device simulator with the music engine in this
# process: every page is grabbed for review.
quarna_add_test(NAME app_navigators_sim_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/NavigatorsDeviceSim_test.cpp
    LIBS quarna_test_screens
    QT)
add_dependencies(app_navigators_sim_test quarna-devicesim)

# The menus of screens and of the widgets on them, with their screen taken
# down under them in every way a screen goes.
quarna_add_test(NAME app_popup_openers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PopUpOpeners_test.cpp
    LIBS quarna_test_screens
    QT)
target_include_directories(app_popup_openers_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/screens)

# The questions, choosers and gain and pan pop-ups that taps open, with
# their screen taken down under them in every way a screen goes.
quarna_add_test(NAME app_popup_questions_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PopUpQuestions_test.cpp
    LIBS quarna_test_screens
    QT)
target_include_directories(app_popup_questions_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/screens)

# The keyboards and Yes/No boxes that run a loop of their own, with their
# screen taken down from inside that loop in every way a screen goes.
quarna_add_test(NAME app_popup_loops_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PopUpLoops_test.cpp
    LIBS quarna_test_screens
    QT)
target_include_directories(app_popup_loops_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/screens)
