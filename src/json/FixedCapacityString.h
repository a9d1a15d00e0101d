#pragma once

// Fixed-capacity strings: string values that remember the size of their
// buffer, so that a later text that fits is written in place without touching
// the allocator.
//
// The library's string value has no capacity word of its own, but its heap
// string form carries a reserved, unused 32-bit word (`hashcode`) between the
// length and the pointer. The capacity lives there. Because the library never
// initialises that word, it is trusted only when a marker bit (0x2000, unused
// by the library) is set in the value's flags; every library operation that
// makes a string rebuilds the flags, so a value the library has rewritten can
// never carry a stale capacity.
//
// Strings the library made itself count as fixed-capacity too:
// - a heap copy has a buffer of exactly its length plus one, so that is its
//   capacity until it is first rewritten here, when the capacity is recorded;
// - a short string kept inside the value (up to 13 bytes) can be rewritten in
//   place up to that size: its capacity is 14.
// Strings that refer to constant text have no capacity (0).
//
// The value's private data is reached through JsonValueAccess.h; the flag
// constants are checked at run time by FixedCapacityLayoutIsSound().

#include "json/RapidJson.h"

#include <cstdint>

namespace fixed_capacity_string {

using SizeType = rapidjson::SizeType;

// Size of the in-value text area, terminating zero included.
constexpr SizeType kInlineCapacity = 14;

bool IsFixedCapacity(const JsonValue& value);

// The buffer size in bytes, terminating zero included; 0 when the value is
// not a fixed-capacity string.
SizeType Capacity(const JsonValue& value);

// Writes `length` bytes of `text` into a fixed-capacity string whose capacity
// exceeds `length`; no allocation.
void WriteInPlace(JsonValue& value, const char* text, SizeType length);

// Makes the value a fixed-capacity string over `buffer` (owned by the
// document's allocator) of `capacity` bytes, holding `length` bytes of `text`.
void Adopt(JsonValue& value, char* buffer, SizeType capacity, const char* text, SizeType length);

// The heap buffer of a fixed-capacity string, or null for an in-value one.
char* HeapBuffer(JsonValue& value);

// True when the library's layout matches what this module relies on.
bool FixedCapacityLayoutIsSound();

} // namespace fixed_capacity_string
