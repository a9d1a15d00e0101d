#pragma once

// The link's signals that carry a document, with their names: the tests'
// receivers connect them all the same way and record what came by name, so
// the list is kept once.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

namespace quarna_test {

struct DocumentSignal {
    void (oem_ui_process::qt_oem_qven_device_ipc_interface::*signal)(const SharedConstJsonDocument&);
    const char* name;
};

// The device traffic, in the interface's channel order.
inline constexpr DocumentSignal kDeviceTrafficSignals[] = {
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, "signalSet"},
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalQuery, "signalQuery"},
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalStatus, "signalStatus"},
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalMeters, "signalMeters"},
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalMonitoringMeters, "signalMonitoringMeters"},
    {&oem_ui_process::qt_oem_qven_device_ipc_interface::signalLogs, "signalLogs"},
};

} // namespace quarna_test
