#include "devicelink/JsonRemoveMember.h"

#include "json/JsonMembers.h"

bool JsonRemoveMember(JsonValue& object, std::string_view name)
{
    if (!object.IsObject())
        return false;
    JsonMember* member = JsonLocateMember(object, name);
    if (!member)
        return false;
    object.RemoveMember(object.MemberBegin() + (member - &*object.MemberBegin()));
    return true;
}
