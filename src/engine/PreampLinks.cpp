#include "engine/PreampLinks.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonPathForms.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

namespace {

constexpr std::string_view kPreampLinkRecord = "onboard_pages.studio_AnalogInWidget";

void AddPreampLinkKey(std::string_view key, JsonValue& record, MemoryPoolAllocator& allocator)
{
    unsigned int uOrdinal = 0;
    if (!ParsePreampLinkKey(key, uOrdinal) || JsonHasMember(record, key))
        return;
    JsonGetOrAddMemberCopy(record, key, allocator).SetBool(false);
}

} // namespace

bool ParsePreampLinkKey(std::string_view key, unsigned int& uOrdinal)
{
    if (key.substr(0, kPreampLinkPrefix.size()) != kPreampLinkPrefix)
        return false;
    const std::string_view digits = key.substr(kPreampLinkPrefix.size());
    // One spelling per ordinal: "preamp_link_06" is no page's key.
    if (digits.size() > 1 && digits.front() == '0')
        return false;
    std::int32_t iOrdinal = 0;
    if (!PathParseDecimal(digits, iOrdinal) || static_cast<unsigned int>(iOrdinal) >= kMaxPreampLinkPages)
        return false;
    uOrdinal = static_cast<unsigned int>(iOrdinal);
    return true;
}

void AddPreampLinkKeys(std::string_view rel, const JsonValue& value, JsonValue& record,
                       MemoryPoolAllocator& allocator)
{
    if (!record.IsObject())
        return;
    // A change of one key names it in its path.
    std::string_view rest;
    if (PathStartsWith(rel, kPreampLinkRecord, rest) && !rest.empty()) {
        if (rel.size() > kPreampLinkRecord.size() && rel[kPreampLinkRecord.size()] == '.')
            AddPreampLinkKey(rest, record, allocator);
        return;
    }
    // A change of the record or of an object above it holds the keys.
    const JsonValue* pChange = JsonPathFind(rel, &value, kPreampLinkRecord);
    if (!pChange || !pChange->IsObject())
        return;
    for (auto member = pChange->MemberBegin(); member != pChange->MemberEnd(); ++member) {
        if (member->name.IsString())
            AddPreampLinkKey(std::string_view(member->name.GetString(), member->name.GetStringLength()), record,
                             allocator);
    }
}

} // namespace oem_ui_process::music_engine
