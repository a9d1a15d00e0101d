#pragma once

// The simulated device's state: the device tree ("$", loaded from a fixture
// file) with the engine tree under "$._oem_ui_process_engine". Changes are
// change documents {"path", "value"} addressed with JSON paths. All
// operations are thread-safe; snapshots are independent documents.

#include "json/Json.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class SimDeviceTree {
public:
    SimDeviceTree();

    // Replaces the tree by the file's (or the text's) JSON object; false with
    // `error` set leaves the tree as it was.
    bool Load(const std::string& file, std::string& error);
    bool LoadText(std::string_view text, std::string& error);

    // Applies one change: a value merged into the node at the path (objects
    // member by member, anything else replaced); null removes an element
    // addressed by an id filter; a missing last member or id-filtered
    // element is created. False when the change cannot be placed.
    bool Apply(const JsonValue& change);

    // The whole tree.
    SharedJsonDocument Snapshot() const;
    // The device tree without the engine tree.
    SharedJsonDocument DeviceState() const;
    // The engine tree ({} when there is none).
    SharedJsonDocument EngineState() const;
    // The node at `path`, or an empty handle.
    SharedJsonDocument SnapshotAt(std::string_view path) const;

private:
    static constexpr std::size_t kCompactFactor = 4;
    static constexpr std::size_t kCompactSlack = 4 * 1024 * 1024;
    // Under m_lock.
    bool ApplyLocked(std::string_view path, const JsonValue& value);
    void CompactIfWasteful();

    mutable std::mutex m_lock;
    JsonDocument m_tree;
    // The pool's size when the tree was last laid out afresh.
    std::size_t m_nCompactBytes = 0;
};
