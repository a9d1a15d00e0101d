#pragma once

// Reads shared by the device parameters: the value a change document holds
// at an absolute path, and the whole numbers the device sends as identifiers,
// rates and run numbers.

#include "json/RapidJson.h"

#include <QString>

#include <cstdint>

namespace Navigator::SettingsRows {

// The value at the absolute path within the change {"path", "value"}; null
// when the change does not reach that path.
const JsonValue* FindInChange(const JsonDocument& change, const QString& qsPath);

// The member of that name of the value at the path; null when the path is not
// reached, holds no object or the object has no such member.
const JsonValue* FindMemberInChange(const JsonDocument& change, const QString& qsPath, const char* pszName);
const JsonValue* FindMemberInChange(const JsonDocument& change, const QString& qsPath, const QString& qsName);

// A whole number in range; null reads as 0. A fraction, a text or any other
// kind is refused and leaves `out` as it was: such values would otherwise be
// shown or compared as a number the device never meant.
bool ReadWholeInt32(const JsonValue& value, std::int32_t& out);
bool ReadWholeUint32(const JsonValue& value, std::uint32_t& out);

} // namespace Navigator::SettingsRows
