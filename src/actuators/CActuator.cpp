#include "actuators/CActuator.h"

#include "actuators/ActuatorJson.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace oem_ui_process {

CActuator::CActuator(const std::string& strPath, int iId,
                     std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC)
    : m_strPath(strPath)
    , m_ptrDeviceIPC(ptrDeviceIPC)
    , m_iId(iId)
    , m_Actions(std::move(ptrDeviceIPC))
{
}

CActuator::~CActuator() = default;

bool CActuator::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                             const SharedJsonDocument& ptrjsPublish)
{
    bool bChanged = false;
    if (strPath.empty()) {
        if (JsonHasMember(value, "enabled")) {
            const bool bEnabled = JsonToBool(JsonFindMember(value, "enabled"));
            if (bEnabled != m_bEnabled) {
                m_bEnabled = bEnabled;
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
    }
    // Actions do not publish: their changes are published here, once.
    if (m_Actions.UpdateByPath(bStorage, strPath, value, ptrjsPublish))
        bChanged = true;
    if (bChanged && ptrjsPublish)
        ActuatorAppendChange(ptrjsPublish, ActuatorJoinPath(m_strPath, strPath), value);
    return bChanged;
}

void CActuator::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", m_iId, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_strName, allocator);
    m_Actions.ToJson(bStorage, object, allocator);
}

bool CActuator::Refresh(const SharedConstJsonDocument& ptrjsDocument)
{
    return m_Actions.Refresh(ptrjsDocument);
}

const JsonValue* CActuator::Evaluate(const SharedConstJsonDocument& ptrjsDocument)
{
    return m_Actions.Evaluate(ptrjsDocument);
}

bool CActuator::Trigger()
{
    return m_Actions.Trigger();
}

bool CActuator::Set(bool b)
{
    return m_Actions.Set(b);
}

} // namespace oem_ui_process
