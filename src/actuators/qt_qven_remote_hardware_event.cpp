#include "actuators/qt_qven_remote_hardware_event.h"

#include "actuators/IRemoteInputTarget.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <utility>

namespace oem_ui_process {

namespace {
constexpr int kWheelEventType = 31;
constexpr int kKeyEventType = 7;
} // namespace

qt_qven_remote_hardware_event::qt_qven_remote_hardware_event(const std::string& strPath, QObject* parent)
    : QObject(parent)
    , m_strPath(strPath)
{
}

qt_qven_remote_hardware_event::~qt_qven_remote_hardware_event() = default;

bool qt_qven_remote_hardware_event::Init()
{
    return true;
}

void qt_qven_remote_hardware_event::Stop()
{
}

void qt_qven_remote_hardware_event::UpdateByPath(bool, const std::string& strPath, const JsonValue& value,
                                                 const SharedJsonDocument&)
{
    if (!strPath.empty())
        return;
    if (!JsonHasMember(value, "type"))
        return;
    const int iType = JsonReadInt32(JsonFindMember(value, "type"));

    if (iType == kWheelEventType && JsonHasMember(value, "delta")) {
        if (m_ptrInputTarget)
            m_ptrInputTarget->PostWheel(JsonReadInt32(JsonFindMember(value, "delta")));
    } else if (iType == kKeyEventType && JsonHasMember(value, "key")) {
        if (m_ptrInputTarget)
            m_ptrInputTarget->PostKeyStroke(JsonReadInt32(JsonFindMember(value, "key")));
    }
}

void qt_qven_remote_hardware_event::SetInputTarget(std::shared_ptr<IRemoteInputTarget> ptrInputTarget)
{
    m_ptrInputTarget = std::move(ptrInputTarget);
}

void qt_qven_remote_hardware_event::ToJson(bool, JsonValue&, MemoryPoolAllocator&)
{
}

void qt_qven_remote_hardware_event::onSet(const SharedConstJsonDocument&)
{
}

void qt_qven_remote_hardware_event::onStatus(const SharedConstJsonDocument&)
{
}

void qt_qven_remote_hardware_event::AppendPeriodicChanges(const SharedJsonDocument&)
{
}

} // namespace oem_ui_process
