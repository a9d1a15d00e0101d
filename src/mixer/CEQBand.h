#pragma once

#include "json/RapidJson.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

// One band of an equaliser.
class CEQBand {
public:
    float gain = 0.0f;  // dB
    float freq = 0.0f;  // Hz
    float Q = 0.0f;
    std::int32_t type = 0;
    bool bypass = false;

    // Appends "gain", "freq", "Q", "type" (in its unsigned form), "bypass" to
    // a fresh object; returns the object.
    JsonValue& ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Takes the members present, in that order; true when a field changed.
    // A NaN on either side of a float field counts as a difference.
    bool FromJson(const JsonValue& value);
};

} // namespace oem_ui_process::music_engine
