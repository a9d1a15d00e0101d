#include "mixer/CInputSection.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CInputSection::CInputSection(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                             std::weak_ptr<CInput> input)
    : CProcessingSection(std::move(path), id, bEnabled), m_bRemote(bRemote), m_input(std::move(input))
{
}

CInputSection::~CInputSection() = default;

std::shared_ptr<CMixer> CInputSection::GetMixer() const
{
    const std::shared_ptr<CInput> input = GetInput();
    return input ? input->GetMixer() : nullptr;
}

std::shared_ptr<CInput> CInputSection::GetPartnerInput() const
{
    const std::shared_ptr<CInput> input = GetInput();
    return input ? input->GetLinkedInput() : nullptr;
}

void CInputSection::FlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddBoolMember(object, "remote", m_bRemote, allocator);
    if (GetPartnerInput())
        JsonAddBoolMember(object, "linked", m_bLinked, allocator);
}

bool CInputSection::UpdateRemote(const JsonValue& value)
{
    return UpdateFlag(value, "remote", m_bRemote);
}

void CInputSection::AllocateAndRoute(EDspUnitKind kind) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    mixer->AllocateUnits(kind, false);
    mixer->GetAudioPaths().CreateInputPaths();
    mixer->GetAudioPaths().UpdateInputPaths();
}

bool CInputSection::ReadLinkedChange(const JsonValue& value, bool& bLinked) const
{
    if (!GetPartnerInput())
        return false;
    bool bRead = false;
    if (!ReadBoolMember(value, "linked", bRead) || bRead == m_bLinked)
        return false;
    bLinked = bRead;
    return true;
}

bool CInputSection::UpdateEnabled(bool bStorage, const JsonValue& value, EDspUnitKind kind,
                                  std::shared_ptr<CInputSection>& partner)
{
    if (!UpdateFlag(value, "enabled", m_bEnabled))
        return false;
    if (m_bLinked)
        partner = GetPartnerSection();
    if (partner)
        partner->m_bEnabled = m_bEnabled;
    if (!bStorage)
        ReallocateUnits(partner, kind);
    return true;
}

void CInputSection::ReallocateUnits(const std::shared_ptr<CInputSection>& partner, EDspUnitKind kind)
{
    ReleaseDspUnits();
    if (partner)
        partner->ReleaseDspUnits();
    AllocateAndRoute(kind);
    SendToDevice(-1);
    if (partner)
        partner->SendToDevice(-1);
}

void CInputSection::CopyBandsToLinked(int band)
{
    if (!m_bLinked)
        return;
    const std::shared_ptr<CInputSection> partner = GetPartnerSection();
    if (!partner)
        return;
    CopyBandsTo(*partner, band);
    partner->SendToDevice(band);
}

void CInputSection::PublishEnabledPartner(const SharedJsonDocument& publishList,
                                          const std::shared_ptr<CInputSection>& partner) const
{
    if (!partner)
        return;
    AppendObjectChange(publishList, partner->GetPath(), [&partner](JsonValue& object, MemoryPoolAllocator& allocator) {
        JsonAddBoolMember(object, "enabled", partner->IsEnabled(), allocator);
    });
}

void CInputSection::BandsUpdated(int band)
{
    SendToDevice(band);
    CopyBandsToLinked(band);
}

std::shared_ptr<CInputSection> CInputSection::GetPartnerSection() const
{
    return nullptr;
}

void CInputSection::CopyBandsTo(CInputSection& /*partner*/, int /*band*/) const
{
}

} // namespace oem_ui_process::music_engine
