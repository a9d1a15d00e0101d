# The snapshots page: its tiles and the slot editor.
target_sources(quarna_widgets PRIVATE CSnapshotsWidget.cpp CSnapshotButtonWidget.cpp CSnapshotPopUpWidget.cpp)
