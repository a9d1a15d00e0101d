#pragma once

// A named, numbered list of actions, at
//   <map path>.actuators[?(@.id==<id>)][0]
// A trigger runs or sets its actuator; every change to the actuator or one of
// its actions is published at the actuator's level.

#include "actuators/CActions.h"
#include "json/MemoryPoolAllocator.h"

#include <memory>
#include <string>

namespace oem_ui_process {

class qt_oem_qven_device_ipc_interface;

class CActuator {
public:
    CActuator(const std::string& strPath, int iId, std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC);
    ~CActuator();

    CActuator(const CActuator&) = delete;
    CActuator& operator=(const CActuator&) = delete;

    // The path is relative to the actuator. When something changed and a
    // publish list is given, appends {"path": the actuator's path (and the
    // relative path), "value": a copy of the value}.
    bool UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish);
    // Appends "id", "enabled", "name" and "actions_list" to the object.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    bool Refresh(const SharedConstJsonDocument& ptrjsDocument);
    const JsonValue* Evaluate(const SharedConstJsonDocument& ptrjsDocument);
    bool Trigger();
    bool Set(bool b);

    const std::string& GetPath() const { return m_strPath; }
    int GetId() const { return m_iId; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_strName; }
    CActions& GetActions() { return m_Actions; }
    const CActions& GetActions() const { return m_Actions; }

private:
    std::string m_strPath;
    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    int m_iId;
    bool m_bEnabled = true;
    std::string m_strName;
    CActions m_Actions;
};

} // namespace oem_ui_process
