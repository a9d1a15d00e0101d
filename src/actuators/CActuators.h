#pragma once

// The actuator map of the "actuatoring" branch: actuators by id, iterated by
// ascending id, at <engine root>.actuatoring.actuators. Ids taken
// automatically come from 0..100 (101 values), searched from a cursor that
// stays on the last id handed out until that id is taken; ids given
// explicitly must lie in the same range, as the device's own actuators do,
// so that no stored file or change can make more than 101 of them.

#include "json/MemoryPoolAllocator.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace oem_ui_process {

class CActuator;
class qt_oem_qven_device_ipc_interface;

class CActuators {
public:
    // strPath is the "actuatoring" branch's path.
    CActuators(const std::string& strPath, std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC);
    ~CActuators();

    CActuators(const CActuators&) = delete;
    CActuators& operator=(const CActuators&) = delete;

    static constexpr int kLastId = 100;
    static bool IsValidId(int iId) { return iId >= 0 && iId <= kLastId; }

    // The actuator with that id, created when absent; -1 takes an automatic
    // id. Empty when no id is free, the id lies outside 0..kLastId, or the
    // actuator cannot be created.
    std::shared_ptr<CActuator> GetOrCreate(int iId);
    std::shared_ptr<CActuator> Find(int iId) const;
    std::optional<int> AllocateId();
    // Removes all actuators; true when there were any. The cursor stays.
    bool Clear();

    // Run or set every action of the actuator; false when there is none.
    bool Trigger(int iId);
    bool Set(int iId, bool b);

    // The path is relative to the "actuators" member: empty for the whole
    // "actuatoring" object (whose "actuators" array updates existing
    // actuators only), or "[?(@.id==" id ")][0]" and what follows.
    void UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish);
    // Sets the object's "actuators" member to the array of actuators.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    const std::shared_ptr<qt_oem_qven_device_ipc_interface>& GetDeviceIPC() const { return m_ptrDeviceIPC; }
    const std::string& GetPath() const { return m_strPath; }
    int GetCursor() const { return m_iCursor; }
    const std::map<int, std::shared_ptr<CActuator>>& GetActuators() const { return m_Actuators; }

private:
    std::string m_strPath;
    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    std::map<int, std::shared_ptr<CActuator>> m_Actuators;
    int m_iCursor = 0;
};

} // namespace oem_ui_process
