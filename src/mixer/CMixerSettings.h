#pragma once

#include "json/RapidJson.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

// The mixer's twelve settings, in the "settings" object of the mixer. The
// levels are kept in dB and travel as integer tenths of a dB.
class CMixerSettings {
public:
    // One bit per setting, for what an update changed.
    enum EChange : unsigned {
        fine_precision = 1u << 0,
        ref_level = 1u << 1,
        dim_level = 1u << 2,
        solo_exclusive = 1u << 3,
        solo_pfl = 1u << 4,
        talk_latch = 1u << 5,
        talk_input = 1u << 6,
        mix_alt_mode = 1u << 7,
        mix_alt_crossfeed = 1u << 8,
        mix_alt_crossover = 1u << 9,
        mix_alt_crossover_freq = 1u << 10,
        mix_alt_trim = 1u << 11,
    };

    bool bFinePrecision = false;
    float refLevel = -20.0f;
    float dimLevel = -20.0f;
    bool bSoloExclusive = false;
    bool bSoloPfl = false;
    bool bTalkLatch = false;
    std::int32_t talkInput = 998;
    std::int32_t mixAltMode = 0;
    std::int32_t mixAltCrossfeed = 0;
    bool bMixAltCrossover = false;
    std::int32_t mixAltCrossoverFreq = 80;
    std::int32_t mixAltTrim = 0;

    // The twelve members, in the order above, appended to the object.
    void ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Each member present that differs from its field is stored; a member
    // of the wrong type reads as its type's zero. The EChange bits of the
    // fields that changed; 0 for none.
    unsigned FromJson(const JsonValue& value);
};

} // namespace oem_ui_process::music_engine
