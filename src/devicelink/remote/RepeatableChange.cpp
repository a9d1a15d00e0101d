#include "devicelink/remote/RepeatableChange.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <string_view>
#include <vector>

namespace {

bool IsActingName(std::string_view name)
{
    return name == "actions" || name == "remote_hw_event" || name.substr(0, 5) == "_move";
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every name the path holds counts, those in filters and quoted ones too: a
// path is read no further than needed to find one that acts, and a name
// taken for one in error only costs a repeat.
bool PathActs(std::string_view path)
{
    for (std::size_t at = 0; at < path.size();) {
        if (!IsNameCharacter(path[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < path.size() && IsNameCharacter(path[end]))
            ++end;
        if (IsActingName(path.substr(at, end - at)))
            return true;
        at = end;
    }
    return false;
}

// Walked with a list of its own: a value built in memory has no depth limit.
bool ValueActs(const JsonValue& value)
{
    std::vector<const JsonValue*> pending{&value};
    while (!pending.empty()) {
        const JsonValue& one = *pending.back();
        pending.pop_back();
        if (one.IsObject()) {
            for (auto member = one.MemberBegin(); member != one.MemberEnd(); ++member) {
                if (IsActingName(std::string_view(member->name.GetString(), member->name.GetStringLength())))
                    return true;
                pending.push_back(&member->value);
            }
        } else if (one.IsArray()) {
            for (auto element = one.Begin(); element != one.End(); ++element)
                pending.push_back(&*element);
        }
    }
    return false;
}

bool IsPlainValueSet(const JsonValue& change)
{
    if (!change.IsObject() || change.MemberCount() != 2)
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    const JsonMember* value = JsonLocateMember(change, "value");
    if (!path || !value || !path->value.IsString())
        return false;
    const std::string_view text(path->value.GetString(), path->value.GetStringLength());
    return !text.empty() && text[0] == '$' && !PathActs(text) && !ValueActs(value->value);
}

} // namespace

bool IsRepeatableChange(const JsonValue& change)
{
    if (!change.IsArray())
        return IsPlainValueSet(change);
    for (auto one = change.Begin(); one != change.End(); ++one) {
        if (!IsPlainValueSet(*one))
            return false;
    }
    return true;
}
