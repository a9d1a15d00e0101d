# The snapshots page, its tiles and the slot editor.
quarna_add_test(NAME widgets_snapshots_test
    SOURCES Snapshots_test.cpp
    LIBS quarna_widgets quarna_shell quarna_test_shots Qt5::Test
    QT)
