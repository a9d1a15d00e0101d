#include "actuators/CGPIO_Trigger.h"

#include "actuators/ActuatorJson.h"
#include "actuators/CActuator.h"
#include "actuators/CActuators.h"
#include "actuators/CQuarna_Trigger.h"
#include "actuators/CTriggerColor.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

namespace oem_ui_process {

namespace {
constexpr const char* kGpioTriggerTrace = "Actuator";
} // namespace

CGPIO_Trigger::CGPIO_Trigger(const std::string& strPath, CActuators* pOwner, CQuarna_Trigger* pGPIOTrigger)
    : CTrigger(strPath, pOwner)
    , m_pGPIOTrigger(pGPIOTrigger)
{
}

CGPIO_Trigger::CGPIO_Trigger(const std::string& strPath, CActuators* pOwner, CQuarna_Trigger* pGPIOTrigger, int iId,
                             const std::string& strName)
    : CGPIO_Trigger(strPath, pOwner, pGPIOTrigger)
{
    m_iId = iId;
    m_iActuatorId = iId;
    m_strName = strName;
}

CGPIO_Trigger::~CGPIO_Trigger()
{
    if (m_uType == TriggerType_GPI)
        DisconnectKeys();
    DisconnectPulse();
}

void CGPIO_Trigger::SetType(std::uint8_t uType)
{
    if (uType == m_uType)
        return;
    const std::uint8_t uOld = m_uType;
    if (uType == TriggerType_GPI) {
        ConnectKeys();
        if (uOld == TriggerType_GPO)
            DisconnectPulse();
    } else if (uType == TriggerType_GPO) {
        if (uOld == TriggerType_GPI)
            DisconnectKeys();
        m_PulseTimer.setSingleShot(true);
        ConnectPulse();
    } else {
        if (uOld == TriggerType_GPI)
            DisconnectKeys();
        if (uOld == TriggerType_GPO)
            DisconnectPulse();
    }
    CTrigger::SetType(uType);
}

bool CGPIO_Trigger::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                                 const SharedJsonDocument& ptrjsPublish)
{
    bool bChanged = CTrigger::UpdateByPath(bStorage, strPath, value, ptrjsPublish);
    if (strPath.empty()) {
        // A trigger is an input or an output: "gpi" hides "gpo".
        if (JsonHasMember(value, "gpi")) {
            if (ApplySwitch(JsonFindMember(value, "gpi")))
                bChanged = true;
        } else if (JsonHasMember(value, "gpo")) {
            if (ApplyGate(JsonFindMember(value, "gpo")))
                bChanged = true;
        }
    } else if (strPath == "gpi") {
        if (ApplySwitch(value))
            bChanged = true;
    } else if (strPath == "gpo") {
        if (ApplyGate(value))
            bChanged = true;
    }
    if (bChanged && ptrjsPublish)
        ActuatorAppendChange(ptrjsPublish, ActuatorJoinPath(m_strPath, strPath), value);
    return bChanged;
}

void CGPIO_Trigger::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    CTrigger::ToJson(bStorage, object, allocator);
    if (m_uType == TriggerType_GPI) {
        JsonValue gpi(rapidjson::kObjectType);
        gpi.AddMember(rapidjson::StringRef("switch"), JsonValue(static_cast<unsigned>(m_uSwitch)), allocator);
        object.AddMember(rapidjson::StringRef("gpi"), gpi, allocator);
    } else if (m_uType == TriggerType_GPO) {
        JsonValue gpo(rapidjson::kObjectType);
        gpo.AddMember(rapidjson::StringRef("gate"), JsonValue(static_cast<unsigned>(m_uGate)), allocator);
        object.AddMember(rapidjson::StringRef("gpo"), gpo, allocator);
    }
}

void CGPIO_Trigger::slotSet(const SharedConstJsonDocument& ptrjsDocument)
{
    const std::shared_ptr<CActuator> ptrActuator = m_pOwner ? m_pOwner->Find(m_iActuatorId) : nullptr;
    if (!ptrActuator)
        return;
    if (m_uType == TriggerType_GPI) {
        // Keeps the cached device values of the input's actions current.
        ptrActuator->Refresh(ptrjsDocument);
        return;
    }
    if (m_uType != TriggerType_GPO)
        return;

    ptrActuator->Refresh(ptrjsDocument);
    const JsonValue* pState = ptrActuator->Evaluate(ptrjsDocument);
    if (!pState)
        return;
    if (!pState->IsBool()) {
        TraceLog(4, kGpioTriggerTrace, __LINE__, "GPO state of trigger %i is not a boolean\n", m_iId);
        return;
    }
    if (!m_pGPIOTrigger)
        return;
    const bool bState = pState->GetBool();
    // Only the flag: the look set below refreshes the face.
    m_pGPIOTrigger->SetEnabled(true);
    switch (m_uGate) {
    case GPOGate_Off:
        m_pGPIOTrigger->slotSetState(!bState, CTriggerColor(Qt::green), CTriggerColor());
        break;
    case GPOGate_On:
        m_pGPIOTrigger->slotSetState(bState, CTriggerColor(Qt::green), CTriggerColor());
        break;
    case GPOGate_Momentary:
        m_pGPIOTrigger->slotSetState(true, CTriggerColor(Qt::red), CTriggerColor());
        m_PulseTimer.start(kPulseMs);
        break;
    case GPOGate_Alternate:
        m_pGPIOTrigger->slotSetState(bState, CTriggerColor(Qt::blue), CTriggerColor());
        break;
    default:
        break;
    }
}

void CGPIO_Trigger::slotKeyPressed(int)
{
    if (!m_pOwner)
        return;
    switch (m_uSwitch) {
    case GPISwitch_Pulse:
        m_pOwner->Trigger(m_iActuatorId);
        break;
    case GPISwitch_State:
        m_pOwner->Set(m_iActuatorId, false);
        break;
    case GPISwitch_StateInverted:
        m_pOwner->Set(m_iActuatorId, true);
        break;
    default:
        break;
    }
}

void CGPIO_Trigger::slotKeyLongPressed(int)
{
}

void CGPIO_Trigger::slotKeyReleased(int, bool)
{
    if (!m_pOwner)
        return;
    switch (m_uSwitch) {
    case GPISwitch_State:
        m_pOwner->Set(m_iActuatorId, true);
        break;
    case GPISwitch_StateInverted:
        m_pOwner->Set(m_iActuatorId, false);
        break;
    default:
        break;
    }
}

void CGPIO_Trigger::slotTimeout()
{
    if (m_uGate != GPOGate_Momentary)
        return;
    m_PulseTimer.stop();
    if (m_pGPIOTrigger)
        m_pGPIOTrigger->slotSetState(false, CTriggerColor(Qt::red), CTriggerColor());
}

bool CGPIO_Trigger::ApplySwitch(const JsonValue& gpi)
{
    if (!JsonHasMember(gpi, "switch"))
        return false;
    const auto uSwitch = static_cast<std::uint8_t>(JsonReadInt32(JsonFindMember(gpi, "switch")));
    if (uSwitch == m_uSwitch)
        return false;
    m_uSwitch = uSwitch;
    return true;
}

bool CGPIO_Trigger::ApplyGate(const JsonValue& gpo)
{
    if (!JsonHasMember(gpo, "gate"))
        return false;
    const auto uGate = static_cast<std::uint8_t>(JsonReadInt32(JsonFindMember(gpo, "gate")));
    if (uGate == m_uGate)
        return false;
    m_uGate = uGate;
    return true;
}

void CGPIO_Trigger::ConnectKeys()
{
    if (!m_pGPIOTrigger || m_KeyPressedConnection)
        return;
    m_KeyPressedConnection =
        connect(m_pGPIOTrigger, &CQuarna_Trigger::signalKeyPressed, this, &CGPIO_Trigger::slotKeyPressed);
    m_KeyLongPressedConnection =
        connect(m_pGPIOTrigger, &CQuarna_Trigger::signalKeyLongPressed, this, &CGPIO_Trigger::slotKeyLongPressed);
    m_KeyReleasedConnection =
        connect(m_pGPIOTrigger, &CQuarna_Trigger::signalKeyReleased, this, &CGPIO_Trigger::slotKeyReleased);
}

void CGPIO_Trigger::DisconnectKeys()
{
    disconnect(m_KeyPressedConnection);
    disconnect(m_KeyLongPressedConnection);
    disconnect(m_KeyReleasedConnection);
    m_KeyPressedConnection = QMetaObject::Connection();
    m_KeyLongPressedConnection = QMetaObject::Connection();
    m_KeyReleasedConnection = QMetaObject::Connection();
}

void CGPIO_Trigger::ConnectPulse()
{
    if (m_PulseConnection)
        return;
    m_PulseConnection = connect(&m_PulseTimer, &QTimer::timeout, this, &CGPIO_Trigger::slotTimeout);
}

void CGPIO_Trigger::DisconnectPulse()
{
    disconnect(m_PulseConnection);
    m_PulseConnection = QMetaObject::Connection();
}

} // namespace oem_ui_process
