#pragma once

// Field-by-field reads of the processing parameter records: each takes one
// member when present and tells whether the field changed.

#include "json/RapidJson.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

bool TakeInt32Field(const JsonValue& value, const char* key, std::int32_t& field);
// Compared as doubles; a NaN on either side differs.
bool TakeFloatField(const JsonValue& value, const char* key, float& field);
bool TakeBoolField(const JsonValue& value, const char* key, bool& field);
// Compared with the field truncated toward zero; stored as the integer.
bool TakeTruncatedFloatField(const JsonValue& value, const char* key, float& field);

} // namespace oem_ui_process::music_engine
