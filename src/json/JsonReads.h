#pragma once

// Typed reads of values that come from outside (device, engine process,
// files, network). They never assert and never throw: null, a value of
// another type, or a number outside the wanted range reads as 0, false or the
// empty text. Outside data is read only through these or the member helpers,
// never through the library's raw accessors.

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string>
#include <string_view>

// An integer in range; a double is truncated toward zero when the result is in
// range.
std::int32_t JsonReadInt32(const JsonValue& value);
std::uint32_t JsonReadUint32(const JsonValue& value);
std::int64_t JsonReadInt64(const JsonValue& value);

// Any number as a double.
double JsonReadDouble(const JsonValue& value);

// A boolean's value; anything else false.
bool JsonReadBool(const JsonValue& value);

// A string's text (valid as long as the value); anything else empty.
std::string_view JsonReadString(const JsonValue& value);
std::string JsonReadStdString(const JsonValue& value);

// Strict forms for callers that must tell a wrong type from a zero: false
// leaves `out` untouched.
bool JsonTryReadInt32(const JsonValue& value, std::int32_t& out);
bool JsonTryReadUint32(const JsonValue& value, std::uint32_t& out);
bool JsonTryReadInt64(const JsonValue& value, std::int64_t& out);

// As the strict forms, with null read as 0: for device fields where a null
// stands for "none" but any other type makes the record unusable.
bool JsonTryReadNullableInt32(const JsonValue& value, std::int32_t& out);
bool JsonTryReadNullableUint32(const JsonValue& value, std::uint32_t& out);
