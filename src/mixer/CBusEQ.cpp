#include "mixer/CBusEQ.h"

#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CBusEQ::CBusEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus), m_bRemote(bRemote)
{
}

CBusEQ::~CBusEQ()
{
    ReleaseDspUnits();
}

const CEQBand& CBusEQ::GetBand(int band) const
{
    return m_bands.Get(band);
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
    m_bands.ToJson(m_bEnabled, object, allocator);
}

void CBusEQ::SendToDevice(int band) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    for (const SEQUnit& unit : m_units)
        m_bands.SendToDevice(*mixer, unit, band, false);
}

void CBusEQ::ReleaseDspUnits()
{
    for (SEQUnit& unit : m_units)
        ReturnUnit(unit);
}

void CBusEQ::WriteBands(int band) const
{
    SendToDevice(band);
}

void CBusEQ::ReleaseUnits()
{
    ReleaseDspUnits();
}

void CBusEQ::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;

    if (!path.empty()) {
        bChanged = UpdateBand(m_bands, path, value);
    } else {
        bChanged = bEnabledChanged = UpdateEnabled(bStorage, value, EDspUnitKind::eq);
        bChanged |= UpdateFlag(value, "remote", m_bRemote);

        if (m_bands.UpdateAll(value, bChanged))
            BandsUpdated(-1);
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::eq);
}

} // namespace oem_ui_process::music_engine
