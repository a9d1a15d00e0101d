#pragma once

// A trigger of the actuator engine: the configuration of the GPIO connector
// as an input (GPI) or an output (GPO), bound to one actuator of the map by
// "actuator_id". Triggers live at
//   <engine root>.actuatoring.triggers[?(@.id==<id>)][0]
// The base keeps the members common to every trigger; the GPIO trigger adds
// the reactions.

#include "json/MemoryPoolAllocator.h"

#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <string>

namespace oem_ui_process {

class CActuators;

// The "type" of a trigger.
enum ETriggerType : std::uint8_t {
    TriggerType_None = 0,
    TriggerType_GPI = 1,
    TriggerType_GPO = 2,
};

class CTrigger : public QObject {
    Q_OBJECT

public:
    // The map is not owned and must outlive the trigger; it also gives the
    // device link.
    CTrigger(const std::string& strPath, CActuators* pOwner);
    ~CTrigger() override;

    virtual void SetType(std::uint8_t uType);
    // Only the empty path changes anything here: the value is a whole trigger
    // object, of which "id", "enabled", "type", "name" and "actuator_id" are
    // applied when present.
    virtual bool UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                              const SharedJsonDocument& ptrjsPublish);
    // Appends "id", "enabled", "name", "type" and "actuator_id".
    virtual void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Connects the device link's set notifications to slotSet, queued, once;
    // false when there is no link to connect to.
    bool ConnectSet();
    void DisconnectSet();
    bool IsSetConnected() const { return static_cast<bool>(m_SetConnection); }

    // Refreshes the bound actuator's actions from a device document; false
    // when the map has no such actuator.
    bool RefreshActuator(const SharedConstJsonDocument& ptrjsDocument);

    const std::string& GetPath() const { return m_strPath; }
    int GetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_strName; }
    std::uint8_t GetType() const { return m_uType; }
    int GetActuatorId() const { return m_iActuatorId; }

public slots:
    virtual void slotSet(const SharedConstJsonDocument& ptrjsDocument);

protected:
    std::string m_strPath;
    int m_iId = -1;
    bool m_bEnabled = true;
    std::string m_strName;
    std::uint8_t m_uType = TriggerType_None;
    int m_iActuatorId = -1;
    CActuators* m_pOwner;

private:
    QMetaObject::Connection m_SetConnection;
};

} // namespace oem_ui_process
