#include "mixer/CBusDynamics.h"

#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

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

bool IsSelected(int selected, int band)
{
    return selected == -1 || selected == band;
}

} // namespace

CBusDynamics::CBusDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                           const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus), m_bRemote(bRemote)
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

CBusDynamics::~CBusDynamics()
{
    ReleaseDspUnits();
}

const CDynamicsBand& CBusDynamics::GetBand(int band) const
{
    const auto b = static_cast<unsigned>(band);
    return m_bands[b < m_bands.size() ? b : 0];
}

const SDynamicsUnit& CBusDynamics::GetDspUnit(int channel) const
{
    return m_units[channel == 1 ? 1 : 0];
}

SDynamicsUnit& CBusDynamics::GetDspUnit(int channel)
{
    return m_units[channel == 1 ? 1 : 0];
}

void CBusDynamics::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddBoolMember(object, "remote", m_bRemote, allocator);
    JsonAddIntMember(object, "dynamics_sidechain", m_sidechain, allocator);
    JsonValue bands(rapidjson::kArrayType);
    if (m_bEnabled) {
        for (const CDynamicsBand& band : m_bands) {
            JsonValue entry(rapidjson::kObjectType);
            band.ToJson(entry, allocator);
            bands.PushBack(entry, allocator);
        }
    }
    object.AddMember(rapidjson::StringRef("dynamics_bands"), bands, allocator);
}

void CBusDynamics::SendToDevice(int band) const
{
    for (const SDynamicsUnit& unit : m_units) {
        if (unit.IsSet())
            WriteUnit(unit, band);
    }
}

void CBusDynamics::WriteUnit(const SDynamicsUnit& unit, int band) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CMixer::kDynamicsSlotCount; ++slot) {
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
    mixer->SetOnDevice(MixerElementPath("$._modules", unit.module), value);
}

void CBusDynamics::ReleaseDspUnits()
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    for (SDynamicsUnit& unit : m_units) {
        if (mixer)
            mixer->ReleaseDynamics(unit.module, unit.slot);
        unit.Reset();
    }
}

bool CBusDynamics::UpdateBand(std::string_view path, const JsonValue& value)
{
    const SMixerPathMatch match = MixerPathSearch(path, "dynamics_bands[", "]");
    std::int32_t band = 0;
    // An index too long for 32 bits names no band, like one above 3.
    if (!match.found || !MixerPathParseNumber(match.digits, band) || band >= kDynamicsBandCount)
        return false;
    const bool bChanged = m_bands[static_cast<std::size_t>(band)].FromJson(value);
    SendToDevice(band);
    return bChanged;
}

void CBusDynamics::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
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
                    mixer->AllocateDynamics(false);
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

        std::int32_t sidechain = 0;
        if (ReadInt32Member(value, "dynamics_sidechain", sidechain) && sidechain != m_sidechain) {
            m_sidechain = sidechain;
            SendToDevice(-1);
            bChanged = true;
        }

        if (JsonHasMember(value, "dynamics_bands")) {
            const JsonValue& bands = JsonFindMember(value, "dynamics_bands");
            if (bands.IsArray()) {
                const rapidjson::SizeType count = bands.Size();
                for (rapidjson::SizeType i = 0; i < count && i < static_cast<rapidjson::SizeType>(kDynamicsBandCount);
                     ++i)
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
                                   JsonAddIntMember(object, "max_dynamics", mixer->GetMaxDynamicsCount(), allocator);
                                   JsonAddIntMember(object, "allocated_dynamics", mixer->GetAllocatedDynamicsCount(),
                                                    allocator);
                               });
        }
    }
}

} // namespace oem_ui_process::music_engine
