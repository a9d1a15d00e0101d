#include "mixer/CDynamicsBands.h"

#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

struct SBandDefaults {
    const char* deviceKey;
    std::int32_t threshold;
    float ratio;
};
// Gate, expander, compressor, limiter: attack 2 and release 200 for all.
constexpr SBandDefaults kBands[kDynamicsBandCount] = {
    {"gate", -1440, 32.0f},
    {"expander", -600, 1.0f},
    {"compressor", -200, 1.0f},
    {"limiter", 0, 0.0f},
};

} // namespace

CDynamicsBands::CDynamicsBands() : CDspBands("dynamics_bands")
{
    for (int b = 0; b < kDynamicsBandCount; ++b) {
        CDynamicsBand& band = m_bands[static_cast<std::size_t>(b)];
        band.threshold = kBands[b].threshold;
        band.ratio = kBands[b].ratio;
        band.attack = 2;
        band.release = 200;
        band.bypass = false;
    }
}

void CDynamicsBands::SendToDevice(const CMixer& mixer, const SDynamicsUnit& unit, int band) const
{
    if (!unit.IsSet())
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CDspUnitPool::kDynamicsSlotCount; ++slot) {
        JsonValue channel(rapidjson::kObjectType);
        if (slot == unit.slot) {
            for (int b = 0; b < kDynamicsBandCount; ++b) {
                JsonValue parameters(rapidjson::kObjectType);
                if (IsSelected(band, b)) {
                    const CDynamicsBand& source = m_bands[static_cast<std::size_t>(b)];
                    JsonAddBoolMember(parameters, "bypass", source.bypass, allocator);
                    JsonAddIntMember(parameters, "threshold", source.threshold, allocator);
                    parameters.AddMember(rapidjson::StringRef("ratio"), JsonValue(static_cast<double>(source.ratio)),
                                         allocator);
                    JsonAddIntMember(parameters, "attack", source.attack, allocator);
                    JsonAddIntMember(parameters, "release", source.release, allocator);
                }
                channel.AddMember(rapidjson::StringRef(kBands[b].deviceKey), parameters, allocator);
            }
        }
        channels.PushBack(channel, allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef("channels"), channels, allocator);
    mixer.SetOnDevice(MixerElementPath("$._modules", unit.module), value);
}

} // namespace oem_ui_process::music_engine
