#include "mixer/CMixerSettings.h"

#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

void CMixerSettings::ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddBoolMember(object, "fine_precision", bFinePrecision, allocator);
    JsonAddIntMember(object, "ref_level", DbToTenths(refLevel), allocator);
    JsonAddIntMember(object, "dim_level", DbToTenths(dimLevel), allocator);
    JsonAddBoolMember(object, "solo_exclusive", bSoloExclusive, allocator);
    JsonAddBoolMember(object, "solo_pfl", bSoloPfl, allocator);
    JsonAddBoolMember(object, "talk_latch", bTalkLatch, allocator);
    JsonAddIntMember(object, "talk_input", talkInput, allocator);
    JsonAddIntMember(object, "mix_alt_mode", mixAltMode, allocator);
    JsonAddIntMember(object, "mix_alt_crossfeed", mixAltCrossfeed, allocator);
    JsonAddBoolMember(object, "mix_alt_crossover", bMixAltCrossover, allocator);
    JsonAddIntMember(object, "mix_alt_crossover_freq", mixAltCrossoverFreq, allocator);
    JsonAddIntMember(object, "mix_alt_trim", mixAltTrim, allocator);
}

unsigned CMixerSettings::FromJson(const JsonValue& value)
{
    unsigned changed = 0;
    const auto takeBool = [&value, &changed](const char* key, bool& field, EChange bit) {
        bool read = false;
        if (!ReadBoolMember(value, key, read) || read == field)
            return;
        field = read;
        changed |= bit;
    };
    const auto takeInt = [&value, &changed](const char* key, std::int32_t& field, EChange bit) {
        std::int32_t read = 0;
        if (!ReadInt32Member(value, key, read) || read == field)
            return;
        field = read;
        changed |= bit;
    };
    // A level compares in dB, so tenths that round to the stored level are
    // no change.
    const auto takeLevel = [&value, &changed](const char* key, float& field, EChange bit) {
        std::int32_t tenths = 0;
        if (!ReadInt32Member(value, key, tenths))
            return;
        const float db = TenthsToDb(tenths);
        if (db == field)
            return;
        field = db;
        changed |= bit;
    };

    takeBool("fine_precision", bFinePrecision, fine_precision);
    takeLevel("ref_level", refLevel, ref_level);
    takeLevel("dim_level", dimLevel, dim_level);
    takeBool("solo_exclusive", bSoloExclusive, solo_exclusive);
    takeBool("solo_pfl", bSoloPfl, solo_pfl);
    takeBool("talk_latch", bTalkLatch, talk_latch);
    takeInt("talk_input", talkInput, talk_input);
    takeInt("mix_alt_mode", mixAltMode, mix_alt_mode);
    takeInt("mix_alt_crossfeed", mixAltCrossfeed, mix_alt_crossfeed);
    takeBool("mix_alt_crossover", bMixAltCrossover, mix_alt_crossover);
    takeInt("mix_alt_crossover_freq", mixAltCrossoverFreq, mix_alt_crossover_freq);
    takeInt("mix_alt_trim", mixAltTrim, mix_alt_trim);
    return changed;
}

} // namespace oem_ui_process::music_engine
