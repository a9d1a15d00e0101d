# The snapshots page: its tiles and the slot editor.
target_sources(quarna_widgets PRIVATE CSnapshotsWidget.cpp CSnapshotButtonWidget.cpp CSnapshotPopUpWidget.cpp)
# The slots read from the engine's lists, shared by every page's opener.
target_sources(quarna_widgets PRIVATE SnapshotEntry.cpp)
