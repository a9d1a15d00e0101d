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

#include "json/ChangeDocument.h"
#include "json/JsonPathForms.h"
#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process {

constexpr std::string_view kActuatorIdFilterOpen = kIdFilterOpen;
constexpr std::string_view kActuatorIdFilterClose = kIdFilterClose;
constexpr std::string_view kActionIndexOpen = "actions_list[";
constexpr std::string_view kActionIndexClose = "]";

using SActuatorPathMatch = SPathNumberMatch;

inline SActuatorPathMatch ActuatorPathSearch(std::string_view path, std::string_view prefix, std::string_view suffix)
{
    return PathSearchNumber(path, prefix, suffix);
}

inline bool ActuatorParseNumber(std::string_view digits, std::int32_t& out)
{
    return PathParseDecimal(digits, out);
}

// base + "[?(@.id==" + id in decimal + ")][0]".
inline std::string ActuatorElementPath(std::string_view base, std::int32_t id)
{
    return PathWithIdFilter(base, id);
}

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
inline void ActuatorAppendChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value)
{
    AppendChangeDocument(ptrjsList, path, value);
}

} // namespace oem_ui_process
