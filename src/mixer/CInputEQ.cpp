#include "mixer/CInputEQ.h"

#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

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
    CopyBandsToLinked(band);
}

void CInputEQ::ReleaseDspUnits()
{
    ReturnUnit(m_unit);
}

std::shared_ptr<CInputSection> CInputEQ::GetPartnerSection() const
{
    return GetPartnerEQ();
}

void CInputEQ::CopyBandsTo(CInputSection& partner, int band) const
{
    m_bands.CopyTo(static_cast<CInputEQ&>(partner).m_bands, band);
}

void CInputEQ::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                            const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;
    std::shared_ptr<CInputSection> enabledPartner;
    std::shared_ptr<CInputEQ> linkedPartner;

    if (!path.empty()) {
        bChanged = UpdateBand(m_bands, path, value);
    } else {
        bChanged = bEnabledChanged = UpdateEnabled(bStorage, value, EDspUnitKind::eq, enabledPartner);

        bChanged |= UpdateRemote(value);

        // Unlike the dynamics, the EQ's link is a pair's: both flags follow,
        // and linking makes the partner take this section's bands.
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

        if (m_bands.UpdateAll(value, bChanged))
            BandsUpdated(-1);
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::eq);
    PublishEnabledPartner(publishList, enabledPartner);
    if (linkedPartner) {
        AppendObjectChange(publishList, linkedPartner->GetPath(),
                           [&linkedPartner](JsonValue& object, MemoryPoolAllocator& allocator) {
                               linkedPartner->ToJson(false, object, allocator);
                           });
    }
}

} // namespace oem_ui_process::music_engine
