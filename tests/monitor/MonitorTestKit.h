#pragma once

// The monitor screen tests' fixture: the screen opened as the music
// navigator's home page, on the engine and the device simulator or on the
// recording link, with the ways the tests reach into the screen and write
// the engine's tree as another client would.

#include "ScreenTestKit.h"

#include "monitor/CMusic_MonitorWidget.h"
#include "monitor/CStripsWidget.h"

#include <string>
#include <vector>

namespace quarna_test {

class MonitorTestKit : public ScreenTestKit {
protected:
    using CStripsWidget = Navigator::Music_MonitorWidget_private::CStripsWidget;

    // The home page on the simulator, once it has shown its first bus; null
    // (with a test failure) otherwise.
    Navigator::CMusic_MonitorWidget* OpenMonitorOnSimulator();
    // The same on the simulator already started, after the test has
    // written what the first whole state must hold.
    Navigator::CMusic_MonitorWidget* OpenMonitorOnRunningSimulator();
    // The home page on the recording link serving this tree.
    Navigator::CMusic_MonitorWidget* OpenMonitorOnRecording(SharedConstJsonDocument tree = nullptr);
    // The home page on the recording link showing this bus of the tree
    // (TreeShowing(iSendId) by default): opened on it, or, when it is open
    // already, with the tree as the fixture that the selection fetches.
    Navigator::CMusic_MonitorWidget* OpenShowing(int iSendId, SharedJsonDocument tree = nullptr);
    // The writes the screen made on the recording link since the last call,
    // as the documents' text, the encoder's sets left out.
    std::vector<std::string> RecordedWrites();

    Navigator::CMusic_MonitorWidget* Monitor() const;
    CStripsWidget* Strips() const;

    // The link's whole state with the engine tree.
    SharedJsonDocument WholeState() const;
    // Writes {member: json} at the path as another client would, and waits
    // for the engine's echo at that path; false at the time-out.
    bool Write(const std::string& path, const std::string& member, const std::string& json);
    // The screen's own write of the page record's "send_id", and the wait
    // until the bus is shown.
    bool ShowBus(int iBusId);
    // The type of a bus in the engine's tree; -1 when absent.
    int BusKind(int iBusId) const;
    // The device fixture with the engine tree of the screen fixtures, its
    // page record showing this bus.
    static SharedJsonDocument TreeShowing(int iSendId);
};

std::string StripPath(int iStripId);
std::string SendPath(int iStripId, int iBusId);
std::string InputPath(int iInputId);

} // namespace quarna_test
