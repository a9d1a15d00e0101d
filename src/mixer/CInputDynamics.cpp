#include "mixer/CInputDynamics.h"

#include "mixer/CInput.h"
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

CInputDynamics::CInputDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                               std::weak_ptr<CInput> input)
    : CInputSection(std::move(path), id, bEnabled, bRemote, std::move(input))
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

CInputDynamics::~CInputDynamics() = default;

const CDynamicsBand& CInputDynamics::GetBand(int band) const
{
    const auto b = static_cast<unsigned>(band);
    return m_bands[b < m_bands.size() ? b : 0];
}

void CInputDynamics::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    FlagsToJson(object, allocator);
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

std::shared_ptr<CInputDynamics> CInputDynamics::GetPartnerDynamics() const
{
    const std::shared_ptr<CInput> partner = GetPartnerInput();
    return partner ? partner->GetDynamics() : nullptr;
}

void CInputDynamics::SendToDevice(int band) const
{
    if (!m_unit.IsSet())
        return;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    JsonDocument scratch;
    MemoryPoolAllocator& allocator = scratch.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CMixer::kDynamicsSlotCount; ++slot) {
        JsonValue channel(rapidjson::kObjectType);
        if (slot == m_unit.slot) {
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
    mixer->SetOnDevice(MixerElementPath("$._modules", m_unit.module), value);
}

void CInputDynamics::CopyToLinked(int band)
{
    if (!m_bLinked)
        return;
    const std::shared_ptr<CInputDynamics> partner = GetPartnerDynamics();
    if (!partner)
        return;
    for (std::size_t b = 0; b < m_bands.size(); ++b) {
        if (IsSelected(band, static_cast<int>(b)))
            partner->m_bands[b] = m_bands[b];
    }
    partner->SendToDevice(band);
}

void CInputDynamics::ReleaseDspUnit()
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        mixer->ReleaseDynamics(m_unit.module, m_unit.slot);
    m_unit.Reset();
}

void CInputDynamics::Reallocate(const std::shared_ptr<CInputDynamics>& partner)
{
    ReleaseDspUnit();
    if (partner)
        partner->ReleaseDspUnit();
    if (const std::shared_ptr<CMixer> mixer = GetMixer()) {
        mixer->AllocateDynamics(false);
        mixer->CreateInputPaths();
        mixer->UpdateInputPaths();
    }
    SendToDevice(-1);
    // The partner may have got a slot other than the one it had, which holds
    // nothing of its bands yet.
    if (partner)
        partner->SendToDevice(-1);
}

bool CInputDynamics::UpdateBand(std::string_view path, const JsonValue& value)
{
    const SMixerPathMatch match = MixerPathSearch(path, "dynamics_bands[", "]");
    std::int32_t band = 0;
    if (!match.found || !MixerPathParseNumber(match.digits, band) || band >= kDynamicsBandCount)
        return false;
    const bool bChanged = m_bands[static_cast<std::size_t>(band)].FromJson(value);
    SendToDevice(band);
    CopyToLinked(band);
    return bChanged;
}

void CInputDynamics::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                                  const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;
    std::shared_ptr<CInputDynamics> enabledPartner;

    if (!path.empty()) {
        bChanged = UpdateBand(path, value);
    } else {
        bool bEnabled = false;
        if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
            m_bEnabled = bEnabled;
            bChanged = bEnabledChanged = true;
            if (m_bLinked)
                enabledPartner = GetPartnerDynamics();
            if (enabledPartner)
                enabledPartner->m_bEnabled = bEnabled;
            if (!bStorage)
                Reallocate(enabledPartner);
        }

        bChanged |= UpdateRemote(value);

        bool bLinked = false;
        if (ReadLinkedChange(value, bLinked)) {
            m_bLinked = bLinked;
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
                CopyToLinked(-1);
            }
        }
    }

    if (!publishList)
        return;
    if (bChanged) {
        std::string changedPath = GetPath();
        if (!path.empty()) {
            changedPath += '.';
            changedPath += path;
        }
        AppendChange(publishList, changedPath, value);
    }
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
    if (enabledPartner) {
        AppendObjectChange(publishList, enabledPartner->GetPath(),
                           [&enabledPartner](JsonValue& object, MemoryPoolAllocator& allocator) {
                               JsonAddBoolMember(object, "enabled", enabledPartner->m_bEnabled, allocator);
                           });
    }
}

} // namespace oem_ui_process::music_engine
