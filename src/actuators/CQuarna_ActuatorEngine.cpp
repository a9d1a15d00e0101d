#include "actuators/CQuarna_ActuatorEngine.h"

#include "actuators/ActuatorJson.h"
#include "actuators/CActuator.h"
#include "actuators/CActuators.h"
#include "actuators/CGPIO_Trigger.h"
#include "actuators/CTrigger.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/CBoundedArrayWalk.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <cstdint>
#include <exception>
#include <string_view>

namespace oem_ui_process {

namespace {

constexpr const char* kActuatorEngineTrace = "Quarna_ActuatorEngine";

bool IsSlot(int iId)
{
    return iId >= 0 && iId < CQuarna_ActuatorEngine::kTriggerSlots;
}

// The element's "id" as a slot or actuator id. A missing member counts as
// absent; a member that is no 32-bit integer makes the element unusable.
enum class EElementId { Absent, Valid, Invalid };

EElementId ReadElementId(const JsonValue& element, std::int32_t& iId)
{
    if (!JsonHasMember(element, "id"))
        return EElementId::Absent;
    return JsonTryReadNullableInt32(JsonFindMember(element, "id"), iId) ? EElementId::Valid : EElementId::Invalid;
}

} // namespace

CQuarna_ActuatorEngine::CQuarna_ActuatorEngine(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                                               CQuarna_Trigger* pGPIOTrigger)
    : m_Triggers(kTriggerSlots)
    , m_ptrDeviceIPC(std::move(ptrDeviceIPC))
    , m_pGPIOTrigger(pGPIOTrigger)
{
}

CQuarna_ActuatorEngine::~CQuarna_ActuatorEngine()
{
    // The triggers point to the map: they go first.
    m_Triggers.clear();
    m_ptrActuators.reset();
}

bool CQuarna_ActuatorEngine::Init()
{
    if (!m_ptrDeviceIPC) {
        TraceLog(3, kActuatorEngineTrace, __LINE__, "error: ptrQvenDeviceIPC empty!\n");
        return false;
    }
    m_ptrActuators = std::make_shared<CActuators>(m_ptrDeviceIPC->GetEngineRootPath() + ".actuatoring", m_ptrDeviceIPC);
    m_ptrActuators->GetOrCreate(0);
    return true;
}

std::shared_ptr<CTrigger> CQuarna_ActuatorEngine::GetTrigger(int iId)
{
    if (!IsSlot(iId)) {
        TraceLog(3, kActuatorEngineTrace, __LINE__, "Given trigger ID out of range\n");
        return {};
    }
    std::shared_ptr<CTrigger>& ptrTrigger = m_Triggers[static_cast<std::size_t>(iId)];
    if (!ptrTrigger) {
        // Made as "create_trigger" would make it from {"id": iId}: with its
        // path, so that its publications reach the watchers of that path,
        // its id, so that it survives a save, and its set notifications, so
        // that it works as an output once typed.
        NewTrigger(iId)->SetId(iId);
    }
    return ptrTrigger;
}

std::shared_ptr<CTrigger> CQuarna_ActuatorEngine::FindTrigger(int iId) const
{
    if (!IsSlot(iId))
        return {};
    return m_Triggers[static_cast<std::size_t>(iId)];
}

void CQuarna_ActuatorEngine::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator)
{
    JsonValue& actuatoring = JsonGetOrAddMember(object, "actuatoring", allocator);
    actuatoring.SetObject();
    JsonValue& triggers = JsonGetOrAddMember(actuatoring, "triggers", allocator);
    triggers.SetArray();
    triggers.Reserve(kTriggerSlots, allocator);
    for (const auto& ptrTrigger : m_Triggers) {
        if (!ptrTrigger)
            continue;
        JsonValue trigger(rapidjson::kObjectType);
        ptrTrigger->ToJson(bStorage, trigger, allocator);
        triggers.PushBack(trigger, allocator);
    }
    // After the triggers: adding a member may move the reference above.
    if (m_ptrActuators)
        m_ptrActuators->ToJson(bStorage, actuatoring, allocator);
}

void CQuarna_ActuatorEngine::DoAction(bool bStorage, const std::string& strVerb, const JsonValue& value,
                                      const SharedJsonDocument&)
{
    if (!m_ptrActuators) {
        TraceLog(3, kActuatorEngineTrace, __LINE__, "Actuator engine not initialised\n");
        return;
    }
    const bool bTriggerVerb = strVerb == "create_trigger" || strVerb == "create_trigger_from_scratch";
    const bool bActionVerb =
        strVerb == "create_action" || strVerb == "create_action_from_scratch" || strVerb == "delete_action";

    if (strVerb == "create_default") {
        CreateDefault();
        return;
    }
    if (!bTriggerVerb && !bActionVerb) {
        TraceLog(4, kActuatorEngineTrace, __LINE__, "Unknown actuatoring action %s\n", strVerb.c_str());
        return;
    }
    // Checked before anything is emptied: a bad value must not cost the
    // existing triggers or actuators.
    if (!value.IsArray()) {
        TraceLog(3, kActuatorEngineTrace, __LINE__, "%s needs an array\n", strVerb.c_str());
        return;
    }
    if (bTriggerVerb) {
        if (strVerb == "create_trigger_from_scratch") {
            for (auto& ptrTrigger : m_Triggers) {
                if (ptrTrigger)
                    ptrTrigger->DisconnectSet();
                ptrTrigger.reset();
            }
        }
        CreateTriggers(bStorage, value, strVerb);
        return;
    }
    if (strVerb == "create_action_from_scratch")
        m_ptrActuators->Clear();
    CreateActions(bStorage, value, strVerb);
}

void CQuarna_ActuatorEngine::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                                          const SharedJsonDocument& ptrjsPublish)
{
    if (!m_ptrActuators) {
        TraceLog(3, kActuatorEngineTrace, __LINE__, "Actuator engine not initialised\n");
        return;
    }
    if (strPath.empty()) {
        if (!value.IsObject()) {
            TraceLog(3, kActuatorEngineTrace, __LINE__, "jsConfig must be an objet\n");
            return;
        }
        const JsonMember* triggers = JsonLocateMember(value, "triggers");
        if (!triggers || !triggers->value.IsArray()) {
            TraceLog(3, kActuatorEngineTrace, __LINE__, "jsTriggers must be an array\n");
            return;
        }
        // As many entries as there are slots: a longer array is cut and its
        // refusals are counted, not traced (CBoundedArrayWalk).
        CBoundedArrayWalk walk(triggers->value, kTriggerSlots);
        for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
            const JsonValue& element = triggers->value[i];
            std::int32_t iId = 0;
            if (walk.IsQuiet() &&
                (!element.IsObject() || ReadElementId(element, iId) == EElementId::Invalid || !IsSlot(iId))) {
                walk.Refuse();
                continue;
            }
            if (!element.IsObject()) {
                JsonHasMember(element, "id");
                continue;
            }
            if (ReadElementId(element, iId) == EElementId::Invalid) {
                TraceLog(3, kActuatorEngineTrace, __LINE__, "Given trigger ID out of range\n");
                continue;
            }
            const std::shared_ptr<CTrigger> ptrTrigger = GetTrigger(iId);
            if (!ptrTrigger) {
                TraceLog(4, kActuatorEngineTrace, __LINE__, "Trigger(id=%i) doesn't exist\n", iId);
                continue;
            }
            ptrTrigger->UpdateByPath(bStorage, std::string(), element, ptrjsPublish);
        }
        walk.Finish(TriggersPath().c_str());
        m_ptrActuators->UpdateByPath(bStorage, std::string(), value, ptrjsPublish);
        return;
    }

    std::string_view rest;
    if (PathStartsWith(strPath, "triggers", rest)) {
        const SActuatorPathMatch match = ActuatorPathSearch(rest, kActuatorIdFilterOpen, kActuatorIdFilterClose);
        if (!match.found) {
            TraceLog(3, kActuatorEngineTrace, __LINE__, "No trigger id in %s\n", strPath.c_str());
            return;
        }
        std::int32_t iId = 0;
        if (!ActuatorParseNumber(match.digits, iId)) {
            TraceLog(3, kActuatorEngineTrace, __LINE__, "Given trigger ID out of range\n");
            return;
        }
        const std::shared_ptr<CTrigger> ptrTrigger = GetTrigger(iId);
        if (!ptrTrigger)
            return;
        const std::string_view remainder = PathRemainder(rest.substr(0, match.length), rest);
        ptrTrigger->UpdateByPath(bStorage, std::string(remainder), value, ptrjsPublish);
        return;
    }
    if (PathStartsWith(strPath, "actuators", rest))
        m_ptrActuators->UpdateByPath(bStorage, std::string(rest), value, ptrjsPublish);
}

void CQuarna_ActuatorEngine::RefreshFromDevice()
{
    if (!m_ptrDeviceIPC)
        return;
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !m_ptrDeviceIPC->GetConfig(ptrjsConfig, true))
        return;
    for (const auto& ptrTrigger : m_Triggers) {
        if (ptrTrigger)
            ptrTrigger->RefreshActuator(ptrjsConfig);
    }
}

std::string CQuarna_ActuatorEngine::TriggersPath() const
{
    return m_ptrDeviceIPC->GetEngineRootPath() + ".actuatoring.triggers";
}

std::string CQuarna_ActuatorEngine::TriggerPath(int iId) const
{
    return ActuatorElementPath(TriggersPath(), iId);
}

std::shared_ptr<CTrigger> CQuarna_ActuatorEngine::NewTrigger(int iId)
{
    auto ptrTrigger = std::make_shared<CGPIO_Trigger>(TriggerPath(iId), m_ptrActuators.get(), m_pGPIOTrigger);
    m_Triggers[static_cast<std::size_t>(iId)] = ptrTrigger;
    ptrTrigger->ConnectSet();
    return ptrTrigger;
}

void CQuarna_ActuatorEngine::CreateDefault()
{
    const struct {
        int iId;
        const char* name;
        ETriggerType type;
    } defaults[] = {{0, "GPI", TriggerType_GPI}, {1, "GPO", TriggerType_GPO}};
    for (const auto& entry : defaults) {
        auto ptrTrigger = std::make_shared<CGPIO_Trigger>(TriggerPath(entry.iId), m_ptrActuators.get(), m_pGPIOTrigger,
                                                          entry.iId, entry.name);
        m_Triggers[static_cast<std::size_t>(entry.iId)] = ptrTrigger;
        ptrTrigger->ConnectSet();
        ptrTrigger->SetType(entry.type);
        m_ptrActuators->GetOrCreate(entry.iId);
    }
}

void CQuarna_ActuatorEngine::CreateTriggers(bool bStorage, const JsonValue& elements, const std::string& strVerb)
{
    // As many elements as there are slots (CBoundedArrayWalk).
    CBoundedArrayWalk walk(elements, kTriggerSlots);
    for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
        const JsonValue& element = elements[i];
        // One element's failure ends that element only.
        try {
            std::int32_t iId = -1;
            if ((walk.IsQuiet() && !element.IsObject()) || ReadElementId(element, iId) != EElementId::Valid ||
                !IsSlot(iId)) {
                walk.Refuse();
                continue;
            }
            NewTrigger(iId)->UpdateByPath(bStorage, std::string(), element, SharedJsonDocument());
        } catch (const std::exception& e) {
            TraceLog(2, kActuatorEngineTrace, __LINE__, "create_trigger: %s\n", e.what());
        }
    }
    walk.Finish(strVerb.c_str());
}

void CQuarna_ActuatorEngine::CreateActions(bool bStorage, const JsonValue& elements, const std::string& strVerb)
{
    const bool bDelete = strVerb == "delete_action";
    // As many elements as there can be actuators (CBoundedArrayWalk). Within
    // that, an over-full list keeps what fits; the rest is traced once.
    CBoundedArrayWalk walk(elements, CActuators::kLastId + 1);
    std::size_t refused = 0;
    for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
        const JsonValue& element = elements[i];
        try {
            std::int32_t iId = -1;
            const bool bObject = element.IsObject();
            // Quietly, an element that is no object is not asked for its id,
            // which would trace.
            const EElementId idState =
                bObject || !walk.IsQuiet() ? ReadElementId(element, iId) : EElementId::Invalid;
            // An element that is no object, or whose id is unusable, would
            // only make an empty actuator.
            if (!bObject || idState == EElementId::Invalid) {
                walk.Refuse();
                continue;
            }
            std::shared_ptr<CActuator> ptrActuator;
            if (bDelete) {
                // A deletion never creates the actuator it names.
                ptrActuator = m_ptrActuators->Find(iId);
                if (!ptrActuator) {
                    walk.Refuse();
                    if (!walk.IsQuiet())
                        TraceLog(3, kActuatorEngineTrace, __LINE__, "Try to delete an unexistant action\n");
                    continue;
                }
            } else {
                if (iId != -1 && !CActuators::IsValidId(iId)) {
                    walk.Refuse();
                    ++refused;
                    continue;
                }
                ptrActuator = m_ptrActuators->GetOrCreate(iId);
                if (!ptrActuator) {
                    walk.Refuse();
                    continue;
                }
            }
            ptrActuator->UpdateByPath(bStorage, std::string(), element, SharedJsonDocument());
        } catch (const std::exception& e) {
            TraceLog(2, kActuatorEngineTrace, __LINE__, "%s: %s\n", bDelete ? "delete_action" : "create_action", e.what());
        }
    }
    if (refused > 0 && !walk.IsQuiet())
        TraceLog(3, kActuatorEngineTrace, __LINE__, "%zu actuators refused: ids run from 0 to %i\n", refused,
                 CActuators::kLastId);
    walk.Finish(strVerb.c_str());
}

} // namespace oem_ui_process
