#include "engine/CControlSet.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <utility>

namespace Navigator {

namespace {

template <typename T>
bool Take(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

// An element that counts as a value: an object with a non-empty "path".
bool IsValueDocument(const JsonValue& element)
{
    if (!element.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(element, "path");
    return path && !JsonReadString(path->value).empty();
}

bool ReadValues(const JsonValue& array, std::vector<CControlValue>& values)
{
    std::size_t count = 0;
    while (count < array.Size() && IsValueDocument(array[static_cast<rapidjson::SizeType>(count)]))
        ++count;
    bool bChanged = count != values.size();
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        bChanged = values[i].ReadJson(array[static_cast<rapidjson::SizeType>(i)]) || bChanged;
    return bChanged;
}

} // namespace

bool CControlSet::IsValid() const
{
    return !m_values.empty() && !m_values.front().m_strPath.empty() && !m_values.front().m_strName.empty();
}

bool CControlSet::ReadJson(const JsonValue& document)
{
    if (!document.IsObject())
        return false;
    bool bChanged = false;
    if (const JsonMember* settings = JsonLocateMember(document, "value_settings")) {
        if (const JsonMember* type = JsonLocateMember(settings->value, "type"))
            bChanged = Take(m_type, JsonReadInt32(type->value)) || bChanged;
        if (const JsonMember* algo = JsonLocateMember(settings->value, "algo"))
            bChanged = Take(m_algo, JsonReadInt32(algo->value)) || bChanged;
    }
    if (const JsonMember* values = JsonLocateMember(document, "values")) {
        if (values->value.IsArray())
            bChanged = ReadValues(values->value, m_values) || bChanged;
    }
    if (const JsonMember* display = JsonLocateMember(document, "display")) {
        const JsonValue& object = display->value;
        if (const JsonMember* overlay = JsonLocateMember(object, "overlay"))
            bChanged = Take(m_bOverlay, JsonToBool(overlay->value)) || bChanged;
        if (const JsonMember* title = JsonLocateMember(object, "title")) {
            const std::string_view text = JsonReadString(title->value);
            bChanged = Take(m_qsTitle, QString::fromUtf8(text.data(), static_cast<int>(text.size()))) || bChanged;
        }
        if (const JsonMember* formater = JsonLocateMember(object, "formater"))
            bChanged = Take(m_strFormater, JsonReadStdString(formater->value)) || bChanged;
        if (const JsonMember* divider = JsonLocateMember(object, "divider"))
            bChanged = Take(m_divider, JsonReadInt32(divider->value)) || bChanged;
    }
    return bChanged;
}

void CControlSet::ToJson(JsonValue& target, MemoryPoolAllocator& allocator) const
{
    target.SetObject();
    JsonValue display(rapidjson::kObjectType);
    JsonAddBoolMember(display, "overlay", m_bOverlay, allocator);
    const QByteArray title = m_qsTitle.toUtf8();
    JsonAddStringMember(display, "title", std::string_view(title.constData(), static_cast<std::size_t>(title.size())),
                        allocator);
    JsonAddStringMember(display, "formater", m_strFormater, allocator);
    JsonAddIntMember(display, "divider", m_divider, allocator);
    target.AddMember(rapidjson::StringRef("display"), display, allocator);

    JsonValue settings(rapidjson::kObjectType);
    JsonAddIntMember(settings, "type", m_type, allocator);
    JsonAddIntMember(settings, "algo", m_algo, allocator);
    target.AddMember(rapidjson::StringRef("value_settings"), settings, allocator);

    JsonValue values(rapidjson::kArrayType);
    for (const CControlValue& value : m_values)
        value.AppendJson(values, allocator);
    target.AddMember(rapidjson::StringRef("values"), values, allocator);
}

} // namespace Navigator
