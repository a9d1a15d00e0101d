#include "mixer/CReverbParams.h"

#include "mixer/MixerLevels.h"
#include "mixer/ParameterFields.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

JsonValue& CReverbParams::ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "decay", TruncateToInt32(decay), allocator);
    JsonAddIntMember(object, "diffusion", TruncateToInt32(diffusion), allocator);
    JsonAddIntMember(object, "size", TruncateToInt32(size), allocator);
    JsonAddIntMember(object, "pre_delay", TruncateToInt32(pre_delay), allocator);
    JsonAddIntMember(object, "low_cut", TruncateToInt32(low_cut), allocator);
    JsonAddIntMember(object, "high_cut", TruncateToInt32(high_cut), allocator);
    return object;
}

bool CReverbParams::FromJson(const JsonValue& value)
{
    bool bChanged = false;
    bChanged |= TakeTruncatedFloatField(value, "decay", decay);
    bChanged |= TakeTruncatedFloatField(value, "diffusion", diffusion);
    bChanged |= TakeTruncatedFloatField(value, "size", size);
    bChanged |= TakeTruncatedFloatField(value, "pre_delay", pre_delay);
    bChanged |= TakeTruncatedFloatField(value, "low_cut", low_cut);
    bChanged |= TakeTruncatedFloatField(value, "high_cut", high_cut);
    return bChanged;
}

} // namespace oem_ui_process::music_engine
