#pragma once

// Writing strings into documents, refreshing a long-lived document from a
// parsed one without allocating, and deep copies. Every failure prints its
// line on standard output and leaves a harmless result.

#include "json/MemoryPoolAllocator.h"

#include <cstddef>

// The length of the longest prefix of the text of at most `limit` bytes that
// ends on a character boundary (UTF-8).
std::size_t JsonCutAtCharacter(const char* text, std::size_t length, std::size_t limit);

// Makes or rewrites a fixed-capacity string. A value that is not one yet gets
// a buffer of maxLength + 1 bytes (it needs an allocator, and a non-empty text
// needs maxLength > 0). A text that does not fit grows the buffer when an
// allocator is given and is cut otherwise ("fixed string too small"); a cut
// never splits a UTF-8 sequence. A text that fits never allocates.
JsonValue& SetStringRaw(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator* allocator,
                        unsigned maxLength);

// SetStringRaw, refused when the allocator prohibits allocation.
JsonValue& SetString(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator& allocator,
                     unsigned maxLength);

// Rewrites a fixed-capacity string in place (growing only with an allocator);
// any other value is left as it is.
JsonValue& UpdateString(JsonValue& value, const char* text, std::size_t length, MemoryPoolAllocator* allocator);

// Updates `target` from `source` member by member and element by element
// without allocating: a fixed layout never grows, and whatever the target does
// not hold is reported and skipped.
void UpdateFrom_Parser(const JsonValue& source, JsonValue& target);

// A null, boolean or number replaces the target's value (an object or array
// target loses its content), the number in the source's own form. Other
// sources leave the target unchanged.
void JsonAssignScalar(JsonValue& target, const JsonValue& source);

// Deep copy with the target's allocator. Owned strings become fixed-capacity
// strings with room for at least `minStringCapacity` bytes; strings that refer
// to constant text stay references. Refused when the allocator prohibits
// allocation.
JsonValue& JsonCopyFrom(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator,
                        unsigned minStringCapacity = 0);

// Deep copy with the target's allocator in which every string, member names
// included, is owned by the target, references to constant text too: for
// documents that leave the thread or the call that built them, whose texts
// may be gone by the time they are read. Refused as JsonCopyFrom is.
JsonValue& JsonCopyOwned(JsonValue& target, const JsonValue& source, MemoryPoolAllocator& allocator);

// True when no string of the value, member names included, refers to text
// outside the value's own document.
bool JsonOwnsAllStrings(const JsonValue& value);
