#include "mixer/CInputEQ.h"

#include "mixer/CInput.h"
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

CInputEQ::CInputEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input)
    : CInputSection(std::move(path), id, bEnabled, bRemote, std::move(input))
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

CInputEQ::~CInputEQ() = default;

const CEQBand& CInputEQ::GetBand(int band) const
{
    const auto b = static_cast<unsigned>(band);
    return m_bands[b < m_bands.size() ? b : 0];
}

void CInputEQ::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    FlagsToJson(object, allocator);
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

bool CInputEQ::HasSameBands(const CInputEQ& other) const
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

std::shared_ptr<CInputEQ> CInputEQ::GetPartnerEQ() const
{
    const std::shared_ptr<CInput> partner = GetPartnerInput();
    return partner ? partner->GetEQ() : nullptr;
}

void CInputEQ::SendToDevice(int band) const
{
    if (m_unit.moduleIds[0] == -1 || m_unit.slotIndexes[0] == -1)
        return;
    // An incremental allocation may put the bands of one unit into different
    // modules. Each band goes to its own module's document: written at its
    // slot index into band 0's module, it would overwrite a band of another
    // unit there.
    std::array<std::int32_t, kEQBandCount> modules{};
    std::size_t moduleCount = 0;
    modules[moduleCount++] = m_unit.moduleIds[0];
    for (int b = 1; b < kEQBandCount; ++b) {
        if (!IsSelected(band, b) || !m_unit.HasBand(b))
            continue;
        const std::int32_t module = m_unit.moduleIds[static_cast<std::size_t>(b)];
        bool bKnown = false;
        for (std::size_t m = 0; m < moduleCount; ++m)
            bKnown |= modules[m] == module;
        if (!bKnown)
            modules[moduleCount++] = module;
    }
    for (std::size_t m = 0; m < moduleCount; ++m)
        WriteModule(modules[m], band);
}

void CInputEQ::WriteModule(std::int32_t module, int band) const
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
            if (!IsSelected(band, b) || !m_unit.HasBand(b) || m_unit.moduleIds[i] != module
                || m_unit.slotIndexes[i] != slot)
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

void CInputEQ::CopyToLinked(int band)
{
    if (!m_bLinked)
        return;
    const std::shared_ptr<CInputEQ> partner = GetPartnerEQ();
    if (!partner)
        return;
    for (std::size_t b = 0; b < m_bands.size(); ++b) {
        if (IsSelected(band, static_cast<int>(b)))
            partner->m_bands[b] = m_bands[b];
    }
    partner->SendToDevice(band);
}

void CInputEQ::ReleaseDspUnits()
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        mixer->ReleaseEQ(m_unit.moduleIds, m_unit.slotIndexes);
    m_unit.Reset();
}

void CInputEQ::Reallocate(const std::shared_ptr<CInputEQ>& partner)
{
    ReleaseDspUnits();
    if (partner)
        partner->ReleaseDspUnits();
    if (const std::shared_ptr<CMixer> mixer = GetMixer()) {
        mixer->AllocateEQs(false);
        mixer->CreateInputPaths();
        mixer->UpdateInputPaths();
    }
    SendToDevice(-1);
    // The partner may have got a unit other than the one it had, which holds
    // nothing of its bands yet.
    if (partner)
        partner->SendToDevice(-1);
}

bool CInputEQ::UpdateBand(std::string_view path, const JsonValue& value)
{
    const SMixerPathMatch match = MixerPathSearch(path, "eq_bands[", "]");
    std::int32_t band = 0;
    if (!match.found || !MixerPathParseNumber(match.digits, band) || band >= kEQBandCount)
        return false;
    const bool bChanged = m_bands[static_cast<std::size_t>(band)].FromJson(value);
    SendToDevice(band);
    CopyToLinked(band);
    return bChanged;
}

void CInputEQ::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                            const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;
    std::shared_ptr<CInputEQ> enabledPartner;
    std::shared_ptr<CInputEQ> linkedPartner;

    if (!path.empty()) {
        bChanged = UpdateBand(path, value);
    } else {
        bool bEnabled = false;
        if (ReadBoolMember(value, "enabled", bEnabled) && bEnabled != m_bEnabled) {
            m_bEnabled = bEnabled;
            bChanged = bEnabledChanged = true;
            if (m_bLinked)
                enabledPartner = GetPartnerEQ();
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
            linkedPartner = GetPartnerEQ();
            if (linkedPartner) {
                linkedPartner->m_bLinked = bLinked;
                if (bLinked) {
                    linkedPartner->m_bands = m_bands;
                    // Without this the device would keep the partner's old
                    // bands until the next band change.
                    if (!bStorage)
                        linkedPartner->SendToDevice(-1);
                }
            }
        }

        if (JsonHasMember(value, "eq_bands")) {
            const JsonValue& bands = JsonFindMember(value, "eq_bands");
            if (bands.IsArray()) {
                const rapidjson::SizeType count = bands.Size();
                for (rapidjson::SizeType i = 0; i < count && i < static_cast<rapidjson::SizeType>(kEQBandCount); ++i)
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
                                   JsonAddIntMember(object, "max_eqs", mixer->GetMaxEQCount(), allocator);
                                   JsonAddIntMember(object, "allocated_eqs", mixer->GetAllocatedEQCount(), allocator);
                               });
        }
    }
    if (enabledPartner) {
        AppendObjectChange(publishList, enabledPartner->GetPath(),
                           [&enabledPartner](JsonValue& object, MemoryPoolAllocator& allocator) {
                               JsonAddBoolMember(object, "enabled", enabledPartner->m_bEnabled, allocator);
                           });
    }
    if (linkedPartner) {
        AppendObjectChange(publishList, linkedPartner->GetPath(),
                           [&linkedPartner](JsonValue& object, MemoryPoolAllocator& allocator) {
                               linkedPartner->ToJson(false, object, allocator);
                           });
    }
}

} // namespace oem_ui_process::music_engine
