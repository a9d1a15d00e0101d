#include "mixer/CEQBands.h"

#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

#include <algorithm>

namespace oem_ui_process::music_engine {

namespace {

constexpr float kDefaultFrequencies[kEQBandCount] = {63.0f, 250.0f, 1000.0f, 4000.0f};

void AddBandNumber(JsonValue& object, const char* key, float number, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(key), JsonValue(static_cast<double>(number)), allocator);
}

} // namespace

CEQBands::CEQBands() : CDspBands("eq_bands")
{
    for (int b = 0; b < kEQBandCount; ++b) {
        CEQBand& band = m_bands[static_cast<std::size_t>(b)];
        band.gain = 0.0f;
        band.freq = kDefaultFrequencies[b];
        band.Q = 10.0f;
        band.type = 2;
        band.bypass = false;
    }
}

bool CEQBands::HasSame(const CEQBands& other) const
{
    for (std::size_t b = 0; b < m_bands.size(); ++b) {
        const CEQBand& mine = m_bands[b];
        const CEQBand& theirs = other.m_bands[b];
        if (mine.gain != theirs.gain || mine.freq != theirs.freq || mine.Q != theirs.Q || mine.type != theirs.type
            || mine.bypass != theirs.bypass)
            return false;
    }
    return true;
}

void CEQBands::SendToDevice(const CMixer& mixer, const SEQUnit& unit, int band, bool bBandZeroModule) const
{
    if (!unit.HasBand(0))
        return;
    // An incremental allocation may spread the bands of one unit over
    // several modules. Each band goes into its own module's document:
    // written at its slot index into band 0's module, it would overwrite a
    // band of another unit there.
    std::array<std::int32_t, kEQBandCount> modules{};
    std::size_t moduleCount = 0;
    const auto addModule = [&modules, &moduleCount](std::int32_t module) {
        const auto end = modules.begin() + static_cast<std::ptrdiff_t>(moduleCount);
        if (std::find(modules.begin(), end, module) == end)
            modules[moduleCount++] = module;
    };
    if (bBandZeroModule)
        addModule(unit.moduleIds[0]);
    for (int b = 0; b < kEQBandCount; ++b) {
        if (IsSelected(band, b) && unit.HasBand(b))
            addModule(unit.moduleIds[static_cast<std::size_t>(b)]);
    }
    for (std::size_t m = 0; m < moduleCount; ++m)
        WriteModule(mixer, unit, modules[m], band);
}

void CEQBands::WriteModule(const CMixer& mixer, const SEQUnit& unit, std::int32_t module, int band) const
{
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CDspUnitPool::kEQSlotsPerModule; ++slot) {
        JsonValue channel(rapidjson::kObjectType);
        for (int b = 0; b < kEQBandCount; ++b) {
            const auto i = static_cast<std::size_t>(b);
            if (!IsSelected(band, b) || !unit.HasBand(b) || unit.moduleIds[i] != module
                || unit.slotIndexes[i] != slot)
                continue;
            const CEQBand& parameters = m_bands[i];
            JsonAddBoolMember(channel, "bypass", parameters.bypass, allocator);
            JsonAddIntMember(channel, "type", parameters.type, allocator);
            AddBandNumber(channel, "freq", parameters.freq, allocator);
            AddBandNumber(channel, "gain", parameters.gain, allocator);
            AddBandNumber(channel, "Q", parameters.Q, allocator);
        }
        channels.PushBack(channel, allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef("channels"), channels, allocator);
    mixer.SetOnDevice(MixerElementPath("$._modules", module), value);
}

} // namespace oem_ui_process::music_engine
