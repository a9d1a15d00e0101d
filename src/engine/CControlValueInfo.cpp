#include "engine/CControlValueInfo.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <utility>

namespace Navigator {

CControlValueInfo::CControlValueInfo(std::string strPath, std::string strName, double min, double max, double step,
                                     double defaultValue, double off, bool bDefaultDeadZone, double multiplier)
    : m_strPath(std::move(strPath))
    , m_bOthers(PathMarksOthers(m_strPath))
    , m_strName(std::move(strName))
    , m_min(min)
    , m_max(max)
    , m_step(step)
    , m_default(defaultValue)
    , m_off(off)
    , m_bDefaultDeadZone(bDefaultDeadZone)
    , m_multiplier(multiplier)
{
}

void CControlValueInfo::Clear()
{
    m_min = 0;
    m_max = 0;
    m_step = 0;
    m_default = 0;
    m_off = 0;
    m_strPath.clear();
    m_strName.clear();
}

bool CControlValueInfo::PathMarksOthers(const std::string& strPath)
{
    return !strPath.empty() && strPath.back() == '!';
}

} // namespace Navigator

namespace Navigator {

namespace {

void AddDouble(JsonValue& object, const char* name, double number, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(name), JsonValue(number), allocator);
}

template <typename T>
bool TakeValue(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

bool TakeDouble(const JsonValue& document, const char* name, double& field)
{
    const JsonMember* member = JsonLocateMember(document, name);
    return member && TakeValue(field, JsonToDouble(member->value));
}

} // namespace

void CControlValueInfo::AppendJson(JsonValue& values, MemoryPoolAllocator& allocator) const
{
    JsonValue value(rapidjson::kObjectType);
    JsonAddStringMember(value, "path", m_strPath, allocator);
    JsonAddStringMember(value, "name", m_strName, allocator);
    AddDouble(value, "min", m_min, allocator);
    AddDouble(value, "max", m_max, allocator);
    AddDouble(value, "step", m_step, allocator);
    AddDouble(value, "default", m_default, allocator);
    AddDouble(value, "off", m_off, allocator);
    JsonAddBoolMember(value, "default_dead_zone", m_bDefaultDeadZone, allocator);
    AddDouble(value, "multiplier", m_multiplier, allocator);
    values.PushBack(value, allocator);
}

bool CControlValueInfo::ReadJson(const JsonValue& document)
{
    if (!document.IsObject())
        return false;
    bool bChanged = false;
    if (const JsonMember* path = JsonLocateMember(document, "path")) {
        if (TakeValue(m_strPath, JsonReadStdString(path->value))) {
            m_bOthers = PathMarksOthers(m_strPath);
            bChanged = true;
        }
    }
    if (const JsonMember* name = JsonLocateMember(document, "name"))
        bChanged = TakeValue(m_strName, JsonReadStdString(name->value)) || bChanged;
    bChanged = TakeDouble(document, "min", m_min) || bChanged;
    bChanged = TakeDouble(document, "max", m_max) || bChanged;
    bChanged = TakeDouble(document, "step", m_step) || bChanged;
    bChanged = TakeDouble(document, "default", m_default) || bChanged;
    bChanged = TakeDouble(document, "off", m_off) || bChanged;
    if (const JsonMember* deadZone = JsonLocateMember(document, "default_dead_zone"))
        bChanged = TakeValue(m_bDefaultDeadZone, JsonToBool(deadZone->value)) || bChanged;
    bChanged = TakeDouble(document, "multiplier", m_multiplier) || bChanged;
    return bChanged;
}

} // namespace Navigator
