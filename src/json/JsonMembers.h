#pragma once

// Member lookups, member building and the value conversions that every part
// of the program uses on documents. Failed lookups print a diagnostic line on
// standard output and go on with a harmless result; nothing here throws.

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string_view>

// The shared null value that stands for every missing member. It is handed
// out read-only: nothing may write through it.
const JsonValue& JsonSharedNull();

// The first member of that name, or null when the object has none. On a value
// that is not an object prints "not an object [name]" and yields null.
const JsonMember* JsonLocateMember(const JsonValue& object, const char* name);
const JsonMember* JsonLocateMember(const JsonValue& object, std::string_view name);
const JsonMember* JsonLocateMember(const JsonValue& object, const JsonValue& name);
JsonMember* JsonLocateMember(JsonValue& object, const char* name);
JsonMember* JsonLocateMember(JsonValue& object, std::string_view name);
JsonMember* JsonLocateMember(JsonValue& object, const JsonValue& name);

// The member's value. A missing member prints
// "rapidJson: member <name> not found; please fix it!" and yields the shared
// null value.
const JsonValue& JsonFindMember(const JsonValue& object, const char* name);
const JsonValue& JsonFindMember(const JsonValue& object, std::string_view name);
const JsonValue& JsonFindMember(const JsonValue& object, const JsonValue& name);

// True when the value is an object holding the member; a value that is not an
// object prints "not an object [name]" and yields false.
bool JsonHasMember(const JsonValue& value, const char* name);
bool JsonHasMember(const JsonValue& value, std::string_view name);

// The member's value, appended as null when missing. A value that is not an
// object is first made an empty object. The name is referenced, not copied:
// pass only texts that outlive the document (constant keys).
JsonValue& JsonGetOrAddMember(JsonValue& value, const char* name, MemoryPoolAllocator& allocator);

// As JsonGetOrAddMember, with a new member's name copied into the document.
JsonValue& JsonGetOrAddMemberCopy(JsonValue& value, std::string_view key, MemoryPoolAllocator& allocator);

// Appends a member (no duplicate check) named by a constant text whose value is
// a fixed-capacity copy of `text`, with room for `maxLength` bytes (the text's
// own length when not given) so that a later rename fits in place.
JsonValue& JsonAddStringMember(JsonValue& object, const char* name, std::string_view text,
                               MemoryPoolAllocator& allocator);
JsonValue& JsonAddStringMember(JsonValue& object, const char* name, std::string_view text,
                               MemoryPoolAllocator& allocator, unsigned maxLength);
JsonValue& JsonAddIntMember(JsonValue& object, const char* name, int value, MemoryPoolAllocator& allocator);
JsonValue& JsonAddBoolMember(JsonValue& object, const char* name, bool value, MemoryPoolAllocator& allocator);

// null → false; a boolean its value; a number true when not zero (NaN
// included); strings, objects and arrays false.
bool JsonToBool(const JsonValue& value);

// null → 0; any number as a double; anything else 0.
double JsonToDouble(const JsonValue& value);

// A new empty (null-rooted) document with its own 64 KiB pool; an empty
// handle when nothing could be made.
SharedJsonDocument NewJsonDocument();
