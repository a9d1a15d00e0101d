#include "mixer/MixerJson.h"

#include "json/ChangeDocument.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

namespace oem_ui_process::music_engine {

bool ReadInt32Member(const JsonValue& value, const char* key, std::int32_t& out)
{
    if (!JsonHasMember(value, key))
        return false;
    out = JsonReadInt32(JsonFindMember(value, key));
    return true;
}

bool ReadBoolMember(const JsonValue& value, const char* key, bool& out)
{
    if (!JsonHasMember(value, key))
        return false;
    out = JsonToBool(JsonFindMember(value, key));
    return true;
}

bool ReadStringMember(const JsonValue& value, const char* key, std::string_view& out)
{
    if (!JsonHasMember(value, key))
        return false;
    const JsonValue& member = JsonFindMember(value, key);
    if (!member.IsString())
        return false;
    out = JsonReadString(member);
    return true;
}

SharedJsonDocument NewPublishList()
{
    SharedJsonDocument list = NewJsonDocument();
    if (list)
        list->SetArray();
    return list;
}

void AppendChange(const SharedJsonDocument& publishList, std::string_view path, const JsonValue& value)
{
    AppendChangeDocument(publishList, path, value);
}

} // namespace oem_ui_process::music_engine
