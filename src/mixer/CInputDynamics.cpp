#include "mixer/CInputDynamics.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CInputDynamics::CInputDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                               std::weak_ptr<CInput> input)
    : CInputSection(std::move(path), id, bEnabled, bRemote, std::move(input))
{
}

CInputDynamics::~CInputDynamics() = default;

const CDynamicsBand& CInputDynamics::GetBand(int band) const
{
    return m_bands.Get(band);
}

void CInputDynamics::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    FlagsToJson(object, allocator);
    JsonAddIntMember(object, "dynamics_sidechain", m_sidechain, allocator);
    m_bands.ToJson(m_bEnabled, object, allocator);
}

std::shared_ptr<CInputDynamics> CInputDynamics::GetPartnerDynamics() const
{
    const std::shared_ptr<CInput> partner = GetPartnerInput();
    return partner ? partner->GetDynamics() : nullptr;
}

void CInputDynamics::SendToDevice(int band) const
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        m_bands.SendToDevice(*mixer, m_unit, band);
}

void CInputDynamics::CopyToLinked(int band)
{
    CopyBandsToLinked(band);
}

void CInputDynamics::ReleaseDspUnits()
{
    ReturnUnit(m_unit);
}

std::shared_ptr<CInputSection> CInputDynamics::GetPartnerSection() const
{
    return GetPartnerDynamics();
}

void CInputDynamics::CopyBandsTo(CInputSection& partner, int band) const
{
    m_bands.CopyTo(static_cast<CInputDynamics&>(partner).m_bands, band);
}

void CInputDynamics::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                                  const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;
    std::shared_ptr<CInputSection> enabledPartner;

    if (!path.empty()) {
        bChanged = UpdateBand(m_bands, path, value);
    } else {
        bChanged = bEnabledChanged = UpdateEnabled(bStorage, value, EDspUnitKind::dynamics, enabledPartner);

        bChanged |= UpdateRemote(value);

        // Unlike the EQ's, this link is the section's own: the partner's
        // flag and bands stay as they are.
        bool bLinked = false;
        if (ReadLinkedChange(value, bLinked)) {
            m_bLinked = bLinked;
            bChanged = true;
        }

        if (UpdateNumber(value, "dynamics_sidechain", m_sidechain)) {
            SendToDevice(-1);
            bChanged = true;
        }

        if (m_bands.UpdateAll(value, bChanged))
            BandsUpdated(-1);
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::dynamics);
    PublishEnabledPartner(publishList, enabledPartner);
}

} // namespace oem_ui_process::music_engine
