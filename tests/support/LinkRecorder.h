#pragma once

// Receives what a remote device link signals, queued on the main thread as
// the application's receivers do, and counts it by signal name.

#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

namespace quarna_test {

class LinkRecorder {
public:
    explicit LinkRecorder(oem_ui_process::qt_oem_qven_device_ipc_remote& link);

    // "signalSet", "signalStatus", ..., "signalConnected", "signalDisconnected".
    int Count(const std::string& name) const;
    // The compact documents received with that signal, in order.
    std::vector<std::string> Documents(const std::string& name) const;
    // Processes events until the signal has come `count` times.
    bool WaitFor(const std::string& name, int count = 1, int timeoutMs = 15000);

private:
    QObject m_context;
    std::map<std::string, std::vector<std::string>> m_received;
};

} // namespace quarna_test
