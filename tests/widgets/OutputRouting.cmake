# The bus routing page on hand-made mixer documents.
quarna_add_test(NAME widgets_output_routing_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OutputRouting_test.cpp
    LIBS quarna_widgets quarna_shell quarna_test_shots quarna_test_support Qt5::Test
    QT)
