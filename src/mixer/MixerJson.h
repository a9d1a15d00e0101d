#pragma once

// How the mixer's elements read the members of a change and hand on what
// they publish.

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string_view>

namespace oem_ui_process::music_engine {

// Member reads of an update. Each tests presence with JsonHasMember, so a
// value that is not an object prints "not an object [key]" and counts as
// absent; false means absent (or, for texts, not a text) and leaves `out`.
// Integers read as the member's 32-bit integer: null, other types and
// numbers out of range read 0, a fraction is truncated toward zero.
bool ReadInt32Member(const JsonValue& value, const char* key, std::int32_t& out);
// Booleans through JsonToBool: non-zero numbers are true.
bool ReadBoolMember(const JsonValue& value, const char* key, bool& out);
// The text; valid as long as the value.
bool ReadStringMember(const JsonValue& value, const char* key, std::string_view& out);

// A new publish list: a document whose root is an empty array. An empty
// handle when no document could be made.
SharedJsonDocument NewPublishList();

// Appends {"path": path, "value": a copy of value} to the publish list. An
// empty handle publishes nothing; a null root becomes an array first.
void AppendChange(const SharedJsonDocument& publishList, std::string_view path, const JsonValue& value);

// Appends {"path": path, "value": an object that write(object, allocator)
// fills}; the object is built with the list's own allocator. An empty handle
// publishes nothing and calls nothing.
template <typename Write>
void AppendObjectChange(const SharedJsonDocument& publishList, std::string_view path, Write&& write)
{
    if (!publishList)
        return;
    JsonValue object(rapidjson::kObjectType);
    write(object, publishList->GetAllocator());
    AppendChange(publishList, path, object);
}

} // namespace oem_ui_process::music_engine
