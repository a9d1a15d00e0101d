#include "mixer/CInputDynamics.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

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
    if (!m_bLinked)
        return;
    const std::shared_ptr<CInputDynamics> partner = GetPartnerDynamics();
    if (!partner)
        return;
    m_bands.CopyTo(partner->m_bands, band);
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
    AllocateAndRoute(EDspUnitKind::dynamics);
    SendToDevice(-1);
    // The partner may have got a slot other than the one it had, which holds
    // nothing of its bands yet.
    if (partner)
        partner->SendToDevice(-1);
}

bool CInputDynamics::UpdateBand(std::string_view path, const JsonValue& value)
{
    bool bChanged = false;
    const int band = m_bands.UpdateOne(path, value, bChanged);
    if (band == -1)
        return false;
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

        if (m_bands.UpdateAll(value, bChanged)) {
            SendToDevice(-1);
            CopyToLinked(-1);
        }
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::dynamics);
    if (enabledPartner) {
        AppendObjectChange(publishList, enabledPartner->GetPath(),
                           [&enabledPartner](JsonValue& object, MemoryPoolAllocator& allocator) {
                               JsonAddBoolMember(object, "enabled", enabledPartner->m_bEnabled, allocator);
                           });
    }
}

} // namespace oem_ui_process::music_engine
