#include "actuators/CAction.h"

#include "actuators/ActuatorJson.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

#include <algorithm>
#include <string_view>

namespace oem_ui_process {

namespace {

constexpr std::string_view kIdSuffix = ".id";

// Every notification that reaches the target copies into the cache's pool,
// which only grows; past this size (or four times what is live) the live
// values move to a fresh pool.
constexpr std::size_t kCacheCompactBytes = 256 * 1024;
// The cache's pool grows in steps of this size; most actions hold a few
// numbers.
constexpr std::size_t kCacheChunkBytes = 512;

bool EndsWithId(std::string_view path)
{
    return path.size() >= kIdSuffix.size() && path.substr(path.size() - kIdSuffix.size()) == kIdSuffix;
}

// The "id" member of an object found at a path ending in ".id"; a value that
// is not an object is reported and kept as it is.
const JsonValue& IdOf(const JsonValue& value)
{
    if (!value.IsObject()) {
        JsonHasMember(value, "id");
        return value;
    }
    return JsonFindMember(value, "id");
}

// e = the value that decides, against the other side; both must be numbers
// and e a 32-bit integer.
bool Comparable(const JsonValue& e, const JsonValue& other)
{
    return e.GetType() == other.GetType() && e.IsInt();
}

bool NumberEquals(int e, const JsonValue& other)
{
    if (other.IsInt())
        return e == other.GetInt();
    // Another number of the same JSON type (a fraction, or beyond 32 bits):
    // compared by value rather than by a misread integer.
    return static_cast<double>(e) == JsonReadDouble(other);
}

} // namespace

CAction::CAction(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC)
    : m_ptrDeviceIPC(std::move(ptrDeviceIPC))
    , m_ptrCacheAllocator(std::make_unique<MemoryPoolAllocator>(kCacheChunkBytes))
    , m_jsCache(m_ptrCacheAllocator.get())
{
    m_uCompactedSize = m_jsCache.GetAllocator().Size();
}

CAction::~CAction() = default;

bool CAction::UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                           const SharedJsonDocument&)
{
    if (!strPath.empty())
        return false;

    bool bChanged = false;
    const auto applyString = [&bChanged](const JsonValue& object, const char* key, std::string& stored) {
        if (!JsonHasMember(object, key))
            return false;
        std::string text = JsonReadStdString(JsonFindMember(object, key));
        if (text == stored)
            return false;
        stored = std::move(text);
        bChanged = true;
        return true;
    };

    if (JsonHasMember(value, "enabled")) {
        const bool bEnabled = JsonToBool(JsonFindMember(value, "enabled"));
        if (bEnabled != m_bEnabled) {
            m_bEnabled = bEnabled;
            bChanged = true;
        }
    }
    if (applyString(value, "path_name", m_strPathName))
        UpdateTargetPath();
    if (applyString(value, "value_name", m_strValueName))
        UpdateTargetPath();
    if (JsonHasMember(value, "switch")) {
        const auto uSwitch = static_cast<std::uint8_t>(JsonReadInt32(JsonFindMember(value, "switch")));
        if (uSwitch != m_uSwitch) {
            m_uSwitch = uSwitch;
            bChanged = true;
        }
    }
    if (JsonHasMember(value, "options")) {
        const JsonValue& options = JsonFindMember(value, "options");
        applyString(options, "argument_id", m_strArgumentId);
        if (JsonHasMember(options, "assigned_value")) {
            const int iAssigned = JsonReadInt32(JsonFindMember(options, "assigned_value"));
            if (iAssigned != m_iAssignedValue) {
                m_iAssignedValue = iAssigned;
                bChanged = true;
            }
        }
        applyString(options, "compare_with", m_strCompareWith);
        applyString(options, "assign_with", m_strAssignWith);
    }

    if (bChanged && !bStorage) {
        // The cached values may belong to paths the action no longer watches.
        m_jsState.SetNull();
        m_jsCompareValue.SetNull();
        m_jsAssignValue.SetNull();
        if (m_ptrDeviceIPC) {
            const SharedJsonDocument ptrjsConfig = NewJsonDocument();
            if (ptrjsConfig) {
                m_ptrDeviceIPC->GetConfig(ptrjsConfig, true);
                Refresh(ptrjsConfig);
            }
        }
    }
    return bChanged;
}

void CAction::ToJson(bool, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "path_name", m_strPathName, allocator);
    JsonAddStringMember(object, "value_name", m_strValueName, allocator);
    object.AddMember(rapidjson::StringRef("switch"), JsonValue(static_cast<unsigned>(m_uSwitch)), allocator);
    JsonValue options(rapidjson::kObjectType);
    if (!m_strArgumentId.empty())
        JsonAddStringMember(options, "argument_id", m_strArgumentId, allocator);
    if (m_iAssignedValue != -1)
        JsonAddIntMember(options, "assigned_value", m_iAssignedValue, allocator);
    if (!m_strCompareWith.empty())
        JsonAddStringMember(options, "compare_with", m_strCompareWith, allocator);
    if (!m_strAssignWith.empty())
        JsonAddStringMember(options, "assign_with", m_strAssignWith, allocator);
    object.AddMember(rapidjson::StringRef("options"), options, allocator);
}

bool CAction::Refresh(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return false;
    const JsonValue& document = *ptrjsDocument;

    bool bFound = false;
    // Compared against the compare value of the earlier documents: a
    // document carrying both sides meets the older compare value, and the
    // new one is stored below.
    if (const JsonValue* pState = Evaluate(ptrjsDocument)) {
        CopyIntoCache(m_jsState, *pState);
        bFound = true;
    }
    if (!m_strAssignWith.empty()) {
        if (const JsonValue* pAssign = ActuatorReadDocument(document, m_strAssignWith)) {
            const JsonValue& assign = EndsWithId(m_strAssignWith) ? IdOf(*pAssign) : *pAssign;
            CopyIntoCache(m_jsAssignValue, assign);
        }
    }
    if (!m_strCompareWith.empty()) {
        if (const JsonValue* pCompare = ActuatorReadDocument(document, m_strCompareWith))
            CopyIntoCache(m_jsCompareValue, *pCompare);
    }
    return bFound;
}

const JsonValue* CAction::Evaluate(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!m_bEnabled || !ptrjsDocument)
        return nullptr;
    const JsonValue& document = *ptrjsDocument;

    if (m_strCompareWith.empty())
        return ActuatorReadDocument(document, m_strTargetPath);

    const bool bShortened = EndsWithId(m_strTargetPath);
    const std::string_view parent =
        bShortened ? std::string_view(m_strTargetPath).substr(0, m_strTargetPath.size() - kIdSuffix.size())
                   : std::string_view(m_strTargetPath);

    // The lookup of the full target path stops at the object before a final
    // "id", so the path without it finds the same value: it serves both as
    // the side to compare and as the target copy.
    const JsonValue* pTarget = ActuatorReadDocument(document, parent);
    if (pTarget && bShortened)
        pTarget = &IdOf(*pTarget);
    const JsonValue* pCompare = ActuatorReadDocument(document, m_strCompareWith);
    if (pTarget)
        CopyIntoCache(m_jsTargetCopy, *pTarget);

    if (pTarget) {
        if (Comparable(*pTarget, m_jsCompareValue))
            m_jsComparisonResult.SetBool(NumberEquals(pTarget->GetInt(), m_jsCompareValue));
        return &m_jsComparisonResult;
    }
    if (pCompare) {
        if (Comparable(*pCompare, m_jsTargetCopy))
            m_jsComparisonResult.SetBool(NumberEquals(pCompare->GetInt(), m_jsTargetCopy));
        return &m_jsComparisonResult;
    }
    return nullptr;
}

bool CAction::Trigger()
{
    if (!m_bEnabled)
        return false;
    if (m_jsState.IsBool()) {
        switch (m_uSwitch) {
        case ActionSwitch_Inverted:
        case ActionSwitch_Direct:
            SendBool(false);
            return true;
        case ActionSwitch_Toggle:
            SendBool(!m_jsState.GetBool());
            return true;
        default:
            return false;
        }
    }
    if (m_jsState.IsInt() && m_jsAssignValue.IsInt()) {
        SendInt(m_jsAssignValue.GetInt());
        return true;
    }
    if (m_jsState.IsInt() && m_iAssignedValue != -1) {
        SendInt(m_iAssignedValue);
        return true;
    }
    switch (m_uSwitch) {
    case ActionSwitch_Assign:
        SendAssigned();
        return true;
    case ActionSwitch_Toggle:
        SendCommand();
        return true;
    case ActionSwitch_Inverted:
        SendBool(true);
        return false;
    case ActionSwitch_Direct:
        SendBool(false);
        return false;
    default:
        return false;
    }
}

bool CAction::Set(bool b)
{
    if (!m_bEnabled)
        return false;
    if (m_jsState.IsInt() && m_jsAssignValue.IsInt()) {
        if (b)
            SendInt(m_jsAssignValue.GetInt());
        return true;
    }
    if (m_jsState.IsInt() && m_iAssignedValue != -1) {
        if (b)
            SendInt(m_iAssignedValue);
        return true;
    }
    switch (m_uSwitch) {
    case ActionSwitch_Inverted:
        SendBool(!b);
        return true;
    case ActionSwitch_Assign:
        SendAssigned();
        return true;
    default:
        SendBool(b);
        return true;
    }
}

bool CAction::SendBool(bool b)
{
    return SendValue(JsonValue(b));
}

bool CAction::SendInt(int n)
{
    return SendValue(JsonValue(n));
}

bool CAction::SendCommand()
{
    // A member name turns the command into {value_name: null}; without one
    // the assigned value (-1 when none) is the command.
    if (m_strValueName.empty())
        return SendValue(JsonValue(m_iAssignedValue));
    return SendValue(JsonValue());
}

bool CAction::SendAssigned()
{
    if (m_iAssignedValue != -1)
        return SendValue(JsonValue(m_iAssignedValue));
    // No value to assign: the bare target path is the request.
    const SharedJsonDocument ptrjsChange = NewJsonDocument();
    if (!ptrjsChange)
        return true;
    ptrjsChange->SetObject();
    JsonAddStringMember(*ptrjsChange, "path", m_strTargetPath, ptrjsChange->GetAllocator());
    return SendDocument(ptrjsChange);
}

std::size_t CAction::GetCacheCapacity()
{
    return m_jsCache.GetAllocator().Capacity();
}

void CAction::UpdateTargetPath()
{
    m_strTargetPath = m_strPathName;
    if (!m_strValueName.empty()) {
        m_strTargetPath += '.';
        m_strTargetPath += m_strValueName;
    }
}

void CAction::CopyIntoCache(JsonValue& target, const JsonValue& source)
{
    JsonCopyFrom(target, source, m_jsCache.GetAllocator());
    if (m_jsCache.GetAllocator().Size() > std::max(kCacheCompactBytes, 4 * m_uCompactedSize))
        CompactCache();
}

void CAction::CompactCache()
{
    auto ptrFreshAllocator = std::make_unique<MemoryPoolAllocator>(kCacheChunkBytes);
    JsonDocument fresh(ptrFreshAllocator.get());
    MemoryPoolAllocator& allocator = *ptrFreshAllocator;
    JsonValue state;
    JsonValue compareValue;
    JsonValue targetCopy;
    JsonValue assignValue;
    JsonValue comparisonResult;
    JsonCopyFrom(state, m_jsState, allocator);
    JsonCopyFrom(compareValue, m_jsCompareValue, allocator);
    JsonCopyFrom(targetCopy, m_jsTargetCopy, allocator);
    JsonCopyFrom(assignValue, m_jsAssignValue, allocator);
    JsonCopyFrom(comparisonResult, m_jsComparisonResult, allocator);
    // The cache takes the fresh pool; the old one goes with
    // `ptrFreshAllocator` once the members no longer point into it (`fresh`
    // goes first and owns no pool).
    m_jsCache.Swap(fresh);
    m_ptrCacheAllocator.swap(ptrFreshAllocator);
    m_jsState = state;
    m_jsCompareValue = compareValue;
    m_jsTargetCopy = targetCopy;
    m_jsAssignValue = assignValue;
    m_jsComparisonResult = comparisonResult;
    m_uCompactedSize = m_jsCache.GetAllocator().Size();
}

bool CAction::SendValue(const JsonValue& value)
{
    const SharedJsonDocument ptrjsChange = NewJsonDocument();
    if (!ptrjsChange)
        return true;
    MemoryPoolAllocator& allocator = ptrjsChange->GetAllocator();
    ptrjsChange->SetObject();
    JsonAddStringMember(*ptrjsChange, "path", m_strPathName, allocator);
    JsonValue sent;
    if (m_strValueName.empty()) {
        JsonCopyFrom(sent, value, allocator);
    } else {
        sent.SetObject();
        JsonCopyFrom(JsonGetOrAddMemberCopy(sent, m_strValueName, allocator), value, allocator);
    }
    ptrjsChange->AddMember(rapidjson::StringRef("value"), sent, allocator);
    return SendDocument(ptrjsChange);
}

bool CAction::SendDocument(const SharedJsonDocument& ptrjsChange)
{
    if (m_ptrDeviceIPC)
        m_ptrDeviceIPC->Set(ptrjsChange);
    return true;
}

} // namespace oem_ui_process
