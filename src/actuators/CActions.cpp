#include "actuators/CActions.h"

#include "actuators/ActuatorJson.h"
#include "actuators/CAction.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <string_view>

namespace oem_ui_process {

namespace {
// The name under which the actuator model's messages are traced.
constexpr const char* kTraceSource = "Actuator";
} // namespace

CActions::CActions(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC)
    : m_ptrDeviceIPC(std::move(ptrDeviceIPC))
{
}

CActions::~CActions() = default;

std::shared_ptr<CAction> CActions::GetAction(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Actions.size())
        return {};
    return m_Actions[static_cast<std::size_t>(index)];
}

std::shared_ptr<CAction> CActions::NewActionAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) > m_Actions.size() ||
        static_cast<std::size_t>(index) >= kMaxActions)
        return {};
    auto ptrAction = std::make_shared<CAction>(m_ptrDeviceIPC);
    if (static_cast<std::size_t>(index) == m_Actions.size())
        m_Actions.push_back(ptrAction);
    else
        m_Actions[static_cast<std::size_t>(index)] = ptrAction;
    return ptrAction;
}

bool CActions::DeleteAction(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Actions.size())
        return false;
    m_Actions.erase(m_Actions.begin() + index);
    return true;
}

bool CActions::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                            const SharedJsonDocument& ptrjsPublish)
{
    if (!strPath.empty()) {
        const SActuatorPathMatch match = ActuatorPathSearch(strPath, kActionIndexOpen, kActionIndexClose);
        if (!match.found)
            return false;
        std::int32_t index = 0;
        if (!ActuatorParseNumber(match.digits, index)) {
            TraceLog(3, kTraceSource, __LINE__, "Action index out of range in %s\n", strPath.c_str());
            return false;
        }
        const std::string_view remainder =
            PathRemainder(std::string_view(strPath).substr(0, match.position + match.length), strPath);
        std::shared_ptr<CAction> ptrAction = GetAction(index);
        if (!ptrAction) {
            // An action accepts only whole values: a change below a missing
            // action would leave a blank one that nobody is told about.
            if (!remainder.empty())
                return false;
            if (static_cast<std::size_t>(index) >= kMaxActions) {
                TraceLog(3, kTraceSource, __LINE__, "Action index %i refused: no actions beyond %zu\n", index,
                         kMaxActions);
                return false;
            }
            ptrAction = NewActionAt(index);
            if (!ptrAction) {
                TraceLog(3, kTraceSource, __LINE__, "Action index %i beyond the list of %zu\n", index,
                         m_Actions.size());
                return false;
            }
        }
        return ptrAction->UpdateByPath(bStorage, std::string(remainder), value, ptrjsPublish);
    }

    bool bChanged = false;
    if (JsonHasMember(value, "actions_list")) {
        const JsonValue& list = JsonFindMember(value, "actions_list");
        if (!list.IsArray()) {
            TraceLog(3, kTraceSource, __LINE__, "actions_list must be an array\n");
        } else {
            if (list.Size() > kMaxActions)
                TraceLog(3, kTraceSource, __LINE__, "actions_list refused: %zu actions beyond %zu\n",
                         static_cast<std::size_t>(list.Size()) - kMaxActions, kMaxActions);
            for (rapidjson::SizeType i = 0; i < list.Size() && i < kMaxActions; ++i) {
                const int index = static_cast<int>(i);
                std::shared_ptr<CAction> ptrAction = GetAction(index);
                if (!ptrAction)
                    ptrAction = NewActionAt(index);
                if (ptrAction && ptrAction->UpdateByPath(bStorage, std::string(), list[i], ptrjsPublish))
                    bChanged = true;
            }
        }
    }
    if (JsonHasMember(value, "delete_action")) {
        std::int32_t index = -1;
        // A value that is no usable index must not fall back to 0 and delete
        // the first action.
        if (!JsonTryReadNullableInt32(JsonFindMember(value, "delete_action"), index) || !DeleteAction(index))
            TraceLog(3, kTraceSource, __LINE__, "Try to delete an unexistant action\n");
    }
    return bChanged;
}

void CActions::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonValue& list = JsonGetOrAddMember(object, "actions_list", allocator);
    list.SetArray();
    list.Reserve(static_cast<rapidjson::SizeType>(m_Actions.size()), allocator);
    for (const auto& ptrAction : m_Actions) {
        JsonValue action(rapidjson::kObjectType);
        ptrAction->ToJson(bStorage, action, allocator);
        list.PushBack(action, allocator);
    }
}

bool CActions::Refresh(const SharedConstJsonDocument& ptrjsDocument)
{
    bool bFound = false;
    for (auto it = m_Actions.rbegin(); it != m_Actions.rend(); ++it) {
        if ((*it)->Refresh(ptrjsDocument))
            bFound = true;
    }
    return bFound;
}

const JsonValue* CActions::Evaluate(const SharedConstJsonDocument& ptrjsDocument)
{
    for (auto it = m_Actions.rbegin(); it != m_Actions.rend(); ++it) {
        if (const JsonValue* pState = (*it)->Evaluate(ptrjsDocument))
            return pState;
    }
    return nullptr;
}

bool CActions::Trigger()
{
    // A copy: a send may come back as a change of this very list.
    const std::vector<std::shared_ptr<CAction>> actions = m_Actions;
    bool bAll = true;
    for (const auto& ptrAction : actions) {
        if (!ptrAction->Trigger())
            bAll = false;
    }
    return bAll;
}

bool CActions::Set(bool b)
{
    const std::vector<std::shared_ptr<CAction>> actions = m_Actions;
    bool bAll = true;
    for (const auto& ptrAction : actions) {
        if (!ptrAction->Set(b))
            bAll = false;
    }
    return bAll;
}

} // namespace oem_ui_process
