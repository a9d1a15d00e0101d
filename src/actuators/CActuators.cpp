#include "actuators/CActuators.h"

#include "actuators/ActuatorJson.h"
#include "actuators/CActuator.h"
#include "json/CBoundedArrayWalk.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <cstdint>
#include <new>
#include <string_view>

namespace oem_ui_process {

namespace {
constexpr const char* kActuatorsTrace = "Actuator";
} // namespace

CActuators::CActuators(const std::string& strPath, std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC)
    : m_strPath(strPath)
    , m_ptrDeviceIPC(std::move(ptrDeviceIPC))
{
}

CActuators::~CActuators() = default;

std::shared_ptr<CActuator> CActuators::GetOrCreate(int iId)
{
    if (iId == -1) {
        const std::optional<int> allocated = AllocateId();
        if (!allocated)
            return {};
        iId = *allocated;
    } else if (std::shared_ptr<CActuator> ptrActuator = Find(iId)) {
        return ptrActuator;
    } else if (!IsValidId(iId)) {
        return {};
    }
    try {
        auto ptrActuator = std::make_shared<CActuator>(
            ActuatorElementPath(m_strPath + ".actuators", iId), iId, m_ptrDeviceIPC);
        m_Actuators[iId] = ptrActuator;
        return ptrActuator;
    } catch (const std::bad_alloc&) {
        TraceLog(3, kActuatorsTrace, __LINE__, "Unable to create actuator\n");
        return {};
    }
}

std::shared_ptr<CActuator> CActuators::Find(int iId) const
{
    const auto it = m_Actuators.find(iId);
    return it == m_Actuators.end() ? std::shared_ptr<CActuator>() : it->second;
}

std::optional<int> CActuators::AllocateId()
{
    for (int n = 0; n <= kLastId; ++n) {
        if (m_Actuators.find(m_iCursor) == m_Actuators.end())
            return m_iCursor;
        m_iCursor = m_iCursor >= kLastId ? 0 : m_iCursor + 1;
    }
    TraceLog(4, kActuatorsTrace, __LINE__, "No more Actuator ID available\n");
    return std::nullopt;
}

bool CActuators::Clear()
{
    const bool bAny = !m_Actuators.empty();
    m_Actuators.clear();
    return bAny;
}

bool CActuators::Trigger(int iId)
{
    const std::shared_ptr<CActuator> ptrActuator = Find(iId);
    return ptrActuator && ptrActuator->Trigger();
}

bool CActuators::Set(int iId, bool b)
{
    const std::shared_ptr<CActuator> ptrActuator = Find(iId);
    return ptrActuator && ptrActuator->Set(b);
}

void CActuators::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                              const SharedJsonDocument& ptrjsPublish)
{
    if (!strPath.empty()) {
        const SActuatorPathMatch match = ActuatorPathSearch(strPath, kActuatorIdFilterOpen, kActuatorIdFilterClose);
        if (!match.found)
            return;
        std::int32_t iId = 0;
        if (!ActuatorParseNumber(match.digits, iId))
            return;
        const std::shared_ptr<CActuator> ptrActuator = Find(iId);
        if (!ptrActuator)
            return;
        const std::string_view remainder = PathRemainder(std::string_view(strPath).substr(0, match.length), strPath);
        ptrActuator->UpdateByPath(bStorage, std::string(remainder), value, ptrjsPublish);
        return;
    }

    const JsonMember* actuators = JsonLocateMember(value, "actuators");
    if (!actuators || !actuators->value.IsArray()) {
        TraceLog(3, kActuatorsTrace, __LINE__, "jsActuators must be an array\n");
        return;
    }
    // As many entries as there can be actuators: a longer array is cut and
    // its refusals are counted, not traced (CBoundedArrayWalk).
    CBoundedArrayWalk walk(actuators->value, kLastId + 1);
    for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
        const JsonValue& element = actuators->value[i];
        std::int32_t iId = 0;
        const JsonMember* id = element.IsObject() ? JsonLocateMember(element, "id") : nullptr;
        if (!element.IsObject() || (id && !JsonTryReadNullableInt32(id->value, iId))) {
            walk.Refuse();
            if (!walk.IsQuiet())
                TraceLog(4, kActuatorsTrace, __LINE__, "Source without a usable id\n");
            continue;
        }
        const std::shared_ptr<CActuator> ptrActuator = Find(iId);
        if (!ptrActuator) {
            walk.Refuse();
            // Ids outside the range were refused, and traced, when created.
            if (IsValidId(iId) && !walk.IsQuiet())
                TraceLog(4, kActuatorsTrace, __LINE__, "Source(id=%i) doesn't exist\n", iId);
            continue;
        }
        ptrActuator->UpdateByPath(bStorage, std::string(), element, ptrjsPublish);
    }
    walk.Finish((m_strPath + ".actuators").c_str());
}

void CActuators::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonValue& list = JsonGetOrAddMember(object, "actuators", allocator);
    list.SetArray();
    list.Reserve(static_cast<rapidjson::SizeType>(m_Actuators.size()), allocator);
    for (const auto& entry : m_Actuators) {
        JsonValue actuator(rapidjson::kObjectType);
        entry.second->ToJson(bStorage, actuator, allocator);
        list.PushBack(actuator, allocator);
    }
}

} // namespace oem_ui_process
