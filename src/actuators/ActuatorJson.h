#pragma once

// Path and member helpers shared by the actuator model: the element forms of
// its paths, the members of its updates, the reading of device documents and
// the change documents it publishes.
//
// Paths name their elements as
//   "[?(@.id=="  id  ")][0]"    a trigger or an actuator by its id
//   "actions_list["  index  "]"  an action by its position
// A search finds the leftmost place where the prefix, one or more decimal
// digits and the suffix follow each other. Nothing here throws: digits that
// do not fit a signed 32-bit integer give no number.

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process {

constexpr std::string_view kActuatorIdFilterOpen = "[?(@.id==";
constexpr std::string_view kActuatorIdFilterClose = ")][0]";
constexpr std::string_view kActionIndexOpen = "actions_list[";
constexpr std::string_view kActionIndexClose = "]";

struct SActuatorPathMatch {
    bool found = false;
    std::size_t position = 0;  // where the prefix begins
    std::size_t length = 0;    // of prefix, digits and suffix
    std::string_view digits;
};

SActuatorPathMatch ActuatorPathSearch(std::string_view path, std::string_view prefix, std::string_view suffix);

// Decimal digits only, into a non-negative signed 32-bit value; false when the
// text is empty, holds anything but digits, or does not fit.
bool ActuatorParseNumber(std::string_view digits, std::int32_t& out);

// base + "[?(@.id==" + id in decimal + ")][0]".
std::string ActuatorElementPath(std::string_view base, std::int32_t id);

// The path of a change below an element: the element's path, "." and the
// relative path; either part alone when the other is empty.
std::string ActuatorJoinPath(std::string_view ownPath, std::string_view relativePath);

// Value at `wanted` in a device document {"path": P, "value": V} (a change or
// the whole configuration); a document without "path" stands at "$". Absent
// (nullptr) when the document does not cover the path, when it is not an
// object, or when its "path" is not a text.
const JsonValue* ActuatorReadDocument(const JsonValue& document, std::string_view wanted);

// Appends {"path": path, "value": a copy of value} to a publish list. An empty
// handle publishes nothing; a null root becomes an array first.
void ActuatorAppendChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value);

} // namespace oem_ui_process
