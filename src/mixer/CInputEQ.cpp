#include "mixer/CInputEQ.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CInputEQ::CInputEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, std::weak_ptr<CInput> input)
    : CInputSection(std::move(path), id, bEnabled, bRemote, std::move(input))
{
}

CInputEQ::~CInputEQ() = default;

const CEQBand& CInputEQ::GetBand(int band) const
{
    return m_bands.Get(band);
}

void CInputEQ::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    FlagsToJson(object, allocator);
    m_bands.ToJson(m_bEnabled, object, allocator);
}

bool CInputEQ::HasSameBands(const CInputEQ& other) const
{
    return m_bands.HasSame(other.m_bands);
}

std::shared_ptr<CInputEQ> CInputEQ::GetPartnerEQ() const
{
    const std::shared_ptr<CInput> partner = GetPartnerInput();
    return partner ? partner->GetEQ() : nullptr;
}

void CInputEQ::SendToDevice(int band) const
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        m_bands.SendToDevice(*mixer, m_unit, band, true);
}

void CInputEQ::CopyToLinked(int band)
{
    if (!m_bLinked)
        return;
    const std::shared_ptr<CInputEQ> partner = GetPartnerEQ();
    if (!partner)
        return;
    m_bands.CopyTo(partner->m_bands, band);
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
    AllocateAndRoute(EDspUnitKind::eq);
    SendToDevice(-1);
    // The partner may have got a unit other than the one it had, which holds
    // nothing of its bands yet.
    if (partner)
        partner->SendToDevice(-1);
}

bool CInputEQ::UpdateBand(std::string_view path, const JsonValue& value)
{
    bool bChanged = false;
    const int band = m_bands.UpdateOne(path, value, bChanged);
    if (band == -1)
        return false;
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

        if (m_bands.UpdateAll(value, bChanged)) {
            SendToDevice(-1);
            CopyToLinked(-1);
        }
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::eq);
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
