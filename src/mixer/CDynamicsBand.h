#pragma once

#include "json/RapidJson.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

// One band of a dynamics section.
class CDynamicsBand {
public:
    std::int32_t threshold = 0;  // tenths of a dB
    float ratio = 0.0f;
    std::int32_t attack = 0;
    std::int32_t release = 0;
    bool bypass = false;

    // Appends "threshold", "ratio", "attack", "release", "bypass" to a fresh
    // object; returns the object.
    JsonValue& ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Takes the members present, in that order; true when a field changed.
    // A NaN on either side of a ratio counts as a difference.
    bool FromJson(const JsonValue& value);
};

} // namespace oem_ui_process::music_engine
