#pragma once

// Receives what a device link signals, queued on the main thread as the
// application's receivers do, and counts it by signal name. Change
// notifications are kept whole, so that a test can wait for the echo of a
// path.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

namespace quarna_test {

class LinkRecorder {
public:
    // A remote link's connection signals are counted too.
    explicit LinkRecorder(oem_ui_process::qt_oem_qven_device_ipc_interface& link);

    // "signalSet", "signalStatus", ..., "signalConnected", "signalDisconnected".
    int Count(const std::string& name) const;
    // The compact documents received with that signal, in order.
    std::vector<std::string> Documents(const std::string& name) const;
    // Processes events until the signal has come `count` times.
    bool WaitFor(const std::string& name, int count = 1, int timeoutMs = 15000);

    // Processes events until a change notification whose "path" is exactly
    // `path` has come and not been taken by an earlier call; it is taken.
    // An empty handle when none came before the time-out.
    SharedConstJsonDocument WaitForSetAt(const std::string& path, int timeoutMs = 10000);

private:
    QObject m_context;
    std::map<std::string, std::vector<std::string>> m_received;
    std::vector<SharedConstJsonDocument> m_sets;
    std::vector<bool> m_setTaken;
};

} // namespace quarna_test
