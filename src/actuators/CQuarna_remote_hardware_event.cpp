#include "actuators/CQuarna_remote_hardware_event.h"

#include "actuators/CQuarna_Trigger.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

namespace oem_ui_process {

namespace {
// The name under which this object's messages are traced.
constexpr const char* kHardwareEventTrace = "Quarna_remote_hardware_event";
} // namespace

CQuarna_remote_hardware_event::CQuarna_remote_hardware_event(const std::string& strPath,
                                                             const QMap<int, CQuarna_Trigger*>* pTriggers,
                                                             QObject* parent)
    : qt_qven_remote_hardware_event(strPath, parent)
    , m_pTriggers(pTriggers)
{
}

CQuarna_remote_hardware_event::~CQuarna_remote_hardware_event() = default;

bool CQuarna_remote_hardware_event::Init()
{
    if (!m_pTriggers)
        return true;
    for (CQuarna_Trigger* pTrigger : *m_pTriggers) {
        if (pTrigger)
            connect(pTrigger, &CQuarna_Trigger::signalStateChanged, this,
                    &CQuarna_remote_hardware_event::slotStateChanged);
    }
    return true;
}

void CQuarna_remote_hardware_event::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                                                 const SharedJsonDocument& ptrjsPublish)
{
    qt_qven_remote_hardware_event::UpdateByPath(bStorage, strPath, value, ptrjsPublish);

    if (strPath != "trigger_event")
        return;
    if (!JsonHasMember(value, "id") || !JsonHasMember(value, "long_pressed"))
        return;
    const int iId = JsonReadInt32(JsonFindMember(value, "id"));
    const bool bLongPressed = JsonToBool(JsonFindMember(value, "long_pressed"));

    CQuarna_Trigger* pTrigger = m_pTriggers ? m_pTriggers->value(iId, nullptr) : nullptr;
    if (!pTrigger) {
        TraceLog(3, kHardwareEventTrace, __LINE__, "Trigger(%i) not found\n", iId);
        return;
    }
    // The trigger's own slots, flags and timer stay out of it: the listeners
    // get one complete press, however long the remote key was held.
    emit pTrigger->signalKeyPressed(iId);
    if (bLongPressed)
        emit pTrigger->signalKeyLongPressed(iId);
    emit pTrigger->signalKeyReleased(iId, bLongPressed);
}

void CQuarna_remote_hardware_event::ToJson(bool, JsonValue& object, MemoryPoolAllocator& allocator)
{
    JsonValue& triggers = JsonGetOrAddMember(object, "triggers", allocator);
    triggers.SetArray();
    if (!m_pTriggers)
        return;
    triggers.Reserve(static_cast<rapidjson::SizeType>(m_pTriggers->size()), allocator);
    for (const CQuarna_Trigger* pTrigger : *m_pTriggers) {
        if (!pTrigger)
            continue;
        JsonValue state(rapidjson::kObjectType);
        pTrigger->ToJson(state, allocator);
        triggers.PushBack(state, allocator);
    }
}

void CQuarna_remote_hardware_event::AppendPeriodicChanges(const SharedJsonDocument& ptrjsList)
{
    if (!m_bDirty || !ptrjsList)
        return;
    JsonDocument& list = *ptrjsList;
    if (list.IsNull())
        list.SetArray();
    // Stay dirty: the states go out with the next list that can take them.
    if (!list.IsArray())
        return;
    m_bDirty = false;

    MemoryPoolAllocator& allocator = list.GetAllocator();
    JsonValue change(rapidjson::kObjectType);
    JsonAddStringMember(change, "path", m_strPath, allocator);
    JsonValue& value = JsonGetOrAddMember(change, "value", allocator);
    value.SetObject();
    ToJson(false, value, allocator);
    list.PushBack(change, allocator);
}

void CQuarna_remote_hardware_event::slotStateChanged(int)
{
    m_bDirty = true;
}

} // namespace oem_ui_process
