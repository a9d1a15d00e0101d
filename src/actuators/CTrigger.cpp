#include "actuators/CTrigger.h"

#include "actuators/CActuator.h"
#include "actuators/CActuators.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace oem_ui_process {

CTrigger::CTrigger(const std::string& strPath, CActuators* pOwner)
    : m_strPath(strPath)
    , m_pOwner(pOwner)
{
}

CTrigger::~CTrigger()
{
    DisconnectSet();
}

void CTrigger::SetType(std::uint8_t uType)
{
    m_uType = uType;
}

bool CTrigger::UpdateByPath(bool, const std::string& strPath, const JsonValue& value, const SharedJsonDocument&)
{
    if (!strPath.empty())
        return false;

    bool bChanged = false;
    if (JsonHasMember(value, "id")) {
        const int iId = JsonReadInt32(JsonFindMember(value, "id"));
        if (iId != m_iId) {
            m_iId = iId;
            bChanged = true;
        }
    }
    if (JsonHasMember(value, "enabled")) {
        const bool bEnabled = JsonToBool(JsonFindMember(value, "enabled"));
        if (bEnabled != m_bEnabled) {
            m_bEnabled = bEnabled;
            bChanged = true;
        }
    }
    if (JsonHasMember(value, "type")) {
        const auto uType = static_cast<std::uint8_t>(JsonReadInt32(JsonFindMember(value, "type")));
        if (uType != m_uType) {
            SetType(uType);
            bChanged = true;
        }
    }
    if (JsonHasMember(value, "name")) {
        std::string strName = JsonReadStdString(JsonFindMember(value, "name"));
        if (strName != m_strName) {
            m_strName = std::move(strName);
            bChanged = true;
        }
    }
    if (JsonHasMember(value, "actuator_id")) {
        const int iActuatorId = JsonReadInt32(JsonFindMember(value, "actuator_id"));
        if (iActuatorId != m_iActuatorId) {
            m_iActuatorId = iActuatorId;
            bChanged = true;
        }
    }
    return bChanged;
}

void CTrigger::ToJson(bool, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", m_iId, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_strName, allocator);
    object.AddMember(rapidjson::StringRef("type"), JsonValue(static_cast<unsigned>(m_uType)), allocator);
    JsonAddIntMember(object, "actuator_id", m_iActuatorId, allocator);
}

bool CTrigger::ConnectSet()
{
    if (m_SetConnection)
        return true;
    if (!m_pOwner || !m_pOwner->GetDeviceIPC())
        return false;
    // Queued: notifications come from the link's threads, and the actions
    // they refresh live on this one.
    m_SetConnection = connect(m_pOwner->GetDeviceIPC().get(), &qt_oem_qven_device_ipc_interface::signalSet, this,
                              &CTrigger::slotSet, Qt::QueuedConnection);
    return static_cast<bool>(m_SetConnection);
}

void CTrigger::DisconnectSet()
{
    if (m_SetConnection)
        disconnect(m_SetConnection);
    m_SetConnection = QMetaObject::Connection();
}

bool CTrigger::RefreshActuator(const SharedConstJsonDocument& ptrjsDocument)
{
    const std::shared_ptr<CActuator> ptrActuator = m_pOwner ? m_pOwner->Find(m_iActuatorId) : nullptr;
    return ptrActuator && ptrActuator->Refresh(ptrjsDocument);
}

void CTrigger::slotSet(const SharedConstJsonDocument&)
{
}

} // namespace oem_ui_process
