#pragma once

#include "json/RapidJson.h"

namespace oem_ui_process::music_engine {

// The parameters of the reverb. They are floats but travel as integers: the
// JSON carries each truncated toward zero, and a change compares with that
// truncation, so 50.7 and 50 are the same value to it.
class CReverbParams {
public:
    float decay = 0.0f;
    float diffusion = 0.0f;
    float size = 0.0f;
    float pre_delay = 0.0f;
    float low_cut = 0.0f;
    float high_cut = 0.0f;

    // Appends "decay", "diffusion", "size", "pre_delay", "low_cut",
    // "high_cut" to a fresh object; returns the object.
    JsonValue& ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Takes the members present, in that order; true when a field changed.
    bool FromJson(const JsonValue& value);
};

} // namespace oem_ui_process::music_engine
