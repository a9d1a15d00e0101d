#pragma once

// Quiet reads of the peering screen's documents: the device's own tree and
// the trees of other converters on the network. A converter is another
// maker's machine or a faulty one, so every count it reports is bounded
// (ScreenBounds) before it sizes anything.

#include "json/Json.h"

#include <QString>

#include <string>

namespace Navigator::Quarna_PeeringWidget_private {

// The trace lines of the peering screen name this source.
constexpr const char* kPeeringTraceFile = "Quarna_PeeringWidget";

// A channel offset read from a converter: a number, not a list, but one
// that sizes the captions and the ranges the pop-up offers.
constexpr int kMaxChannelOffset = 65535;

// The member's value, or null when the value is not an object or has no
// such member; prints nothing.
const JsonValue* PeeringMember(const JsonValue* pValue, const char* pszName);
// The value at a path below `value` written from "$" ("$.peering.remote");
// null when absent.
const JsonValue* PeeringAt(const JsonValue& value, std::string_view path);

// An integer member read as a count: absent, null or negative → 0; above
// `max` → `max`, with a level-4 trace naming `what`.
int PeeringCount(const JsonValue* pValue, int max, const char* what);
// An integer as it stands; 0 when absent or not an integer in range.
int PeeringInt(const JsonValue* pValue);
// A module's id as the decimal text that "device_io_group" holds: a number
// or a text as it stands; empty for anything else.
std::string PeeringIdText(const JsonValue* pValue);
// A string member's text; empty when absent or not a string.
std::string PeeringText(const JsonValue* pValue);
// A name from the device or a converter as the screen draws it
// (ScreenBounds::ShownName); empty when absent or not a string.
QString PeeringShownName(const JsonValue* pValue);

} // namespace Navigator::Quarna_PeeringWidget_private
