#pragma once

// The device's remote hardware events: besides the wheel and key events of the
// base, a complete press of a front-panel trigger at "trigger_event"
//   {"id": trigger id, "long_pressed": bool}
// and, once per tick when any trigger's look has changed, the publication of
// all trigger states as {"triggers": [...]} at the object's path, so that a
// remote control can mirror the keys.

#include "actuators/qt_qven_remote_hardware_event.h"

#include <QMap>

class CQuarna_Trigger;

namespace oem_ui_process {

class CQuarna_remote_hardware_event : public qt_qven_remote_hardware_event {
    Q_OBJECT

public:
    // The trigger map is not owned and must outlive the object.
    CQuarna_remote_hardware_event(const std::string& strPath, const QMap<int, CQuarna_Trigger*>* pTriggers,
                                  QObject* parent);
    ~CQuarna_remote_hardware_event() override;

    bool Init() override;
    void UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish) override;
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) override;
    void AppendPeriodicChanges(const SharedJsonDocument& ptrjsList) override;

protected slots:
    void slotStateChanged(int iTriggerId);

private:
    const QMap<int, CQuarna_Trigger*>* m_pTriggers;
    // Starts set, so that the first tick publishes the states once and a
    // remote control that is already watching gets the keys without waiting
    // for a change.
    bool m_bDirty = true;
};

} // namespace oem_ui_process
