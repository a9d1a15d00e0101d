#pragma once

// What the simulated device does for the screens beyond storing a change:
//   - the query "devices": the converters it has discovered, a list set by
//     the driver (by default the device itself);
//   - module 3's meter actions "meter_reset_all_holds",
//     "meter_reset_modules_holds" and "meter_reset_module_channel_holds":
//     the peak holds and clip holds of its meter state are cleared;
//   - "$.actions.clear_all_peers" {"device_hostname"}: every peer module
//     pointing at that host is cleared;
//   - any other change is stored in the tree (element writes merged into
//     their array elements).
// Every change carried out yields the documents the device reports back on
// "/ravenna/settings": the node at each changed path, at that path.
// Thread-safe as far as the tree is.

#include "SimDeviceTree.h"

#include "json/Json.h"

#include <mutex>
#include <string>
#include <vector>

class SimScreenServices {
public:
    explicit SimScreenServices(SimDeviceTree& tree);

    // The answer to "devices": an array of {name, hostname, address, port,
    // txt_records, ghost, ourself}. False when the list is not an array.
    bool SetDevices(const JsonValue& devices);

    // The "result" of a query this class serves; an empty handle for one it
    // does not know.
    SharedJsonDocument Answer(const std::string& query) const;

    // One change document from the application. False, with `error` set,
    // when it is malformed (no object with a text "path") or cannot be
    // carried out; nothing is changed then. `reports` receives the
    // documents to publish; `action` names an action carried out.
    bool OnChange(const JsonValue& change, std::vector<SharedJsonDocument>& reports, std::string& action,
                  std::string& error);

private:
    bool ResetHolds(const std::string& name, const JsonValue& value, std::string& error);
    bool ClearPeers(const JsonValue& value, std::vector<SharedJsonDocument>& reports, std::string& error);
    void Report(const std::string& path, std::vector<SharedJsonDocument>& reports) const;

    SimDeviceTree& m_tree;
    // Guards the list below.
    mutable std::mutex m_lock;
    JsonDocument m_devices;
};
