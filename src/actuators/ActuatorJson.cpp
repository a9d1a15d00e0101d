#include "actuators/ActuatorJson.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

#include <charconv>

namespace oem_ui_process {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

SActuatorPathMatch ActuatorPathSearch(std::string_view path, std::string_view prefix, std::string_view suffix)
{
    SActuatorPathMatch match;
    for (std::size_t start = path.find(prefix); start != std::string_view::npos;
         start = path.find(prefix, start + 1)) {
        const std::size_t first = start + prefix.size();
        std::size_t end = first;
        while (end < path.size() && IsDigit(path[end]))
            ++end;
        // The digits are greedy and neither suffix begins with a digit, so a
        // start either matches with all its digits or not at all.
        if (end == first || path.substr(end, suffix.size()) != suffix)
            continue;
        match.found = true;
        match.position = start;
        match.length = end + suffix.size() - start;
        match.digits = path.substr(first, end - first);
        break;
    }
    return match;
}

bool ActuatorParseNumber(std::string_view digits, std::int32_t& out)
{
    if (digits.empty())
        return false;
    for (char c : digits) {
        if (!IsDigit(c))
            return false;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return false;
    out = value;
    return true;
}

std::string ActuatorElementPath(std::string_view base, std::int32_t id)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, id);
    std::string path;
    path.reserve(base.size() + kActuatorIdFilterOpen.size() + 12 + kActuatorIdFilterClose.size());
    path.append(base);
    path.append(kActuatorIdFilterOpen);
    path.append(digits, result.ptr);
    path.append(kActuatorIdFilterClose);
    return path;
}

std::string ActuatorJoinPath(std::string_view ownPath, std::string_view relativePath)
{
    std::string path(ownPath);
    if (!relativePath.empty()) {
        if (!path.empty())
            path += '.';
        path.append(relativePath);
    }
    return path;
}

const JsonValue* ActuatorReadDocument(const JsonValue& document, std::string_view wanted)
{
    if (!document.IsObject())
        return nullptr;
    std::string_view prefix = "$";
    if (const JsonMember* path = JsonLocateMember(document, "path")) {
        if (!path->value.IsString())
            return nullptr;
        prefix = JsonReadString(path->value);
    }
    const JsonMember* value = JsonLocateMember(document, "value");
    if (!value)
        return nullptr;
    return JsonPathFind(prefix, &value->value, wanted);
}

void ActuatorAppendChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value)
{
    if (!ptrjsList)
        return;
    JsonDocument& document = *ptrjsList;
    if (document.IsNull())
        document.SetArray();
    if (!document.IsArray())
        return;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue change(rapidjson::kObjectType);
    JsonAddStringMember(change, "path", path, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    change.AddMember(rapidjson::StringRef("value"), copy, allocator);
    document.PushBack(change, allocator);
}

} // namespace oem_ui_process
