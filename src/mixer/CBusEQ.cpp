#include "mixer/CBusEQ.h"

#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

constexpr float kDefaultFrequencies[kEQBandCount] = {63.0f, 250.0f, 1000.0f, 4000.0f};

bool IsSelected(int selected, int band)
{
    return selected == -1 || selected == band;
}

void AddNumber(JsonValue& object, const char* key, float number, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(key), JsonValue(static_cast<double>(number)), allocator);
}

} // namespace

CBusEQ::CBusEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus), m_bRemote(bRemote)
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

CBusEQ::~CBusEQ()
{
    ReleaseDspUnits();
}

const CEQBand& CBusEQ::GetBand(int band) const
{
    const auto b = static_cast<unsigned>(band);
    return m_bands[b < m_bands.size() ? b : 0];
}

const SEQUnit& CBusEQ::GetDspUnit(int channel) const
{
    return m_units[channel == 1 ? 1 : 0];
}

SEQUnit& CBusEQ::GetDspUnit(int channel)
{
    return m_units[channel == 1 ? 1 : 0];
}

void CBusEQ::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddBoolMember(object, "remote", m_bRemote, allocator);
    JsonValue bands(rapidjson::kArrayType);
    if (m_bEnabled) {
        for (const CEQBand& band : m_bands) {
            JsonValue entry(rapidjson::kObjectType);
            band.ToJson(entry, allocator);
            bands.PushBack(entry, allocator);
        }
    }
    object.AddMember(rapidjson::StringRef("eq_bands"), bands, allocator);
}

void CBusEQ::SendToDevice(int band) const
{
    for (const SEQUnit& unit : m_units) {
        if (!unit.HasBand(0))
            continue;
        // An incremental allocation may spread the bands of one unit over
        // several modules. Each band goes into its own module's document:
        // written at its slot index into band 0's module, it would overwrite
        // a band of another unit there.
        std::array<std::int32_t, kEQBandCount> modules{};
        std::size_t moduleCount = 0;
        for (int b = 0; b < kEQBandCount; ++b) {
            if (!IsSelected(band, b) || !unit.HasBand(b))
                continue;
            const std::int32_t module = unit.moduleIds[static_cast<std::size_t>(b)];
            bool bKnown = false;
            for (std::size_t m = 0; m < moduleCount; ++m)
                bKnown |= modules[m] == module;
            if (!bKnown)
                modules[moduleCount++] = module;
        }
        for (std::size_t m = 0; m < moduleCount; ++m)
            WriteModule(unit, modules[m], band);
    }
}

void CBusEQ::WriteModule(const SEQUnit& unit, std::int32_t module, int band) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CMixer::kEQSlotsPerModule; ++slot) {
        JsonValue channel(rapidjson::kObjectType);
        for (int b = 0; b < kEQBandCount; ++b) {
            const auto i = static_cast<std::size_t>(b);
            if (!IsSelected(band, b) || !unit.HasBand(b) || unit.moduleIds[i] != module
                || unit.slotIndexes[i] != slot)
                continue;
            const CEQBand& parameters = m_bands[i];
            JsonAddBoolMember(channel, "bypass", parameters.bypass, allocator);
            JsonAddIntMember(channel, "type", parameters.type, allocator);
            AddNumber(channel, "freq", parameters.freq, allocator);
            AddNumber(channel, "gain", parameters.gain, allocator);
            AddNumber(channel, "Q", parameters.Q, allocator);
        }
        channels.PushBack(channel, allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef("channels"), channels, allocator);
    mixer->SetOnDevice(MixerElementPath("$._modules", module), value);
}

void CBusEQ::ReleaseDspUnits()
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    for (SEQUnit& unit : m_units) {
        if (mixer)
            mixer->ReleaseEQ(unit.moduleIds, unit.slotIndexes);
        unit.Reset();
    }
}

bool CBusEQ::UpdateBand(std::string_view path, const JsonValue& value)
{
    const SMixerPathMatch match = MixerPathSearch(path, "eq_bands[", "]");
    std::int32_t band = 0;
    // An index too long for 32 bits names no band, like one above 3.
    if (!match.found || !MixerPathParseNumber(match.digits, band) || band >= kEQBandCount)
        return false;
    const bool bChanged = m_bands[static_cast<std::size_t>(band)].FromJson(value);
    SendToDevice(band);
    return bChanged;
}

void CBusEQ::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;

    if (!path.empty()) {
        bChanged = UpdateBand(path, value);
    } else {
        bool bEnabled = false;
        if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
            m_bEnabled = bEnabled;
            bChanged = bEnabledChanged = true;
            if (!bStorage) {
                ReleaseDspUnits();
                if (const std::shared_ptr<CMixer> mixer = GetMixer()) {
                    mixer->AllocateEQs(false);
                    mixer->CreateBusPaths(false);
                }
                SendToDevice(-1);
            }
        }

        bool bRemote = false;
        if (ReadBoolMember(value, "remote", bRemote) && bRemote != m_bRemote) {
            m_bRemote = bRemote;
            bChanged = true;
        }

        if (JsonHasMember(value, "eq_bands")) {
            const JsonValue& bands = JsonFindMember(value, "eq_bands");
            if (bands.IsArray()) {
                const rapidjson::SizeType count = bands.Size();
                for (rapidjson::SizeType i = 0; i < count && i < static_cast<rapidjson::SizeType>(kEQBandCount); ++i)
                    bChanged |= m_bands[i].FromJson(bands[i]);
                SendToDevice(-1);
            }
        }
    }

    if (!publishList)
        return;
    if (bChanged)
        AppendChange(publishList, ChangedPath(path), value);
    if (bEnabledChanged) {
        AppendObjectChange(publishList, GetPath(), [this](JsonValue& object, MemoryPoolAllocator& allocator) {
            ToJson(false, object, allocator);
        });
        if (const std::shared_ptr<CMixer> mixer = GetMixer()) {
            AppendObjectChange(publishList, mixer->GetPath() + ".dsp_ressources",
                               [&mixer](JsonValue& object, MemoryPoolAllocator& allocator) {
                                   JsonAddIntMember(object, "max_eqs", mixer->GetMaxEQCount(), allocator);
                                   JsonAddIntMember(object, "allocated_eqs", mixer->GetAllocatedEQCount(), allocator);
                               });
        }
    }
}

} // namespace oem_ui_process::music_engine
