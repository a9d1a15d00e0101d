#pragma once

// The "actuatoring" branch of the engine tree: up to 100 GPIO triggers
// (slots 0..99, slot i holding the trigger with id i) and the actuator map
// with its actuators and actions. The music engine hands it the changes
// below "<engine root>.actuatoring":
//   "actuatoring.actions.<verb>"  DoAction, with an array of elements;
//   "actuatoring..."              UpdateByPath, relative to the branch;
// writes the branch with ToJson and refreshes the actions' device values
// with RefreshFromDevice after a load.
//
// Verbs (each value an array of trigger or actuator objects):
//   "create_default"               triggers 0 ("GPI") and 1 ("GPO") with
//                                  actuators 0 and 1 (the value is ignored)
//   "create_trigger"               creates or replaces one trigger per element
//   "create_trigger_from_scratch"  empties all slots first
//   "create_action"                creates or updates one actuator per element
//   "create_action_from_scratch"   removes all actuators first
//   "delete_action"                each element {"id", "delete_action": index}
//                                  deletes one action of an existing actuator
// Nothing of the verbs is published.

#include "json/MemoryPoolAllocator.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class CQuarna_Trigger;

namespace oem_ui_process {

class CActuators;
class CTrigger;
class qt_oem_qven_device_ipc_interface;

class CQuarna_ActuatorEngine : public QObject {
    Q_OBJECT

public:
    static constexpr int kTriggerSlots = 100;

    // The GPIO front-panel trigger is not owned and must outlive the engine.
    CQuarna_ActuatorEngine(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                           CQuarna_Trigger* pGPIOTrigger);
    ~CQuarna_ActuatorEngine() override;

    // Creates the actuator map and its actuator 0. Runs before anything else.
    bool Init();

    // The trigger in slot id, created on demand (as "create_trigger" makes
    // it from {"id": id}); empty for an id outside 0..99. Triggers point to
    // the engine's actuator map: a handle must not outlive the engine.
    std::shared_ptr<CTrigger> GetTrigger(int iId);
    // The slot's trigger without creating one; empty for an empty slot or an
    // id outside 0..99.
    std::shared_ptr<CTrigger> FindTrigger(int iId) const;

    // Sets the object's "actuatoring" member: {"triggers": [...],
    // "actuators": [...]}.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator);
    // The publish list is not used: verbs publish nothing.
    void DoAction(bool bStorage, const std::string& strVerb, const JsonValue& value,
                  const SharedJsonDocument& ptrjsPublish);
    // The path is relative to "actuatoring": empty for the whole branch,
    // "triggers[?(@.id==" id ")][0]..." or "actuators...".
    void UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish);
    // Refreshes every trigger's actuator from the whole configuration.
    void RefreshFromDevice();

    const std::shared_ptr<CActuators>& GetActuators() const { return m_ptrActuators; }

private:
    std::string TriggersPath() const;
    std::string TriggerPath(int iId) const;
    // A new trigger in slot id, connected to set notifications; replaces the
    // slot's earlier trigger.
    std::shared_ptr<CTrigger> NewTrigger(int iId);
    void CreateDefault();
    // The elements of the verb's array; the verb names the array in the
    // line that tells what a cut array lost.
    void CreateTriggers(bool bStorage, const JsonValue& elements, const std::string& strVerb);
    void CreateActions(bool bStorage, const JsonValue& elements, const std::string& strVerb);

    std::shared_ptr<CActuators> m_ptrActuators;
    std::vector<std::shared_ptr<CTrigger>> m_Triggers;
    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    CQuarna_Trigger* m_pGPIOTrigger;
};

} // namespace oem_ui_process
