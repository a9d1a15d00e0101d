#include "mixer/CBusDynamics.h"

#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

CBusDynamics::CBusDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                           const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus), m_bRemote(bRemote)
{
}

CBusDynamics::~CBusDynamics()
{
    ReleaseDspUnits();
}

const CDynamicsBand& CBusDynamics::GetBand(int band) const
{
    return m_bands.Get(band);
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
    m_bands.ToJson(m_bEnabled, object, allocator);
}

void CBusDynamics::SendToDevice(int band) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    for (const SDynamicsUnit& unit : m_units)
        m_bands.SendToDevice(*mixer, unit, band);
}

void CBusDynamics::ReleaseDspUnits()
{
    for (SDynamicsUnit& unit : m_units)
        ReturnUnit(unit);
}

void CBusDynamics::WriteBands(int band) const
{
    SendToDevice(band);
}

void CBusDynamics::ReleaseUnits()
{
    ReleaseDspUnits();
}

void CBusDynamics::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                                const SharedJsonDocument& publishList, CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;

    if (!path.empty()) {
        bChanged = UpdateBand(m_bands, path, value);
    } else {
        bChanged = bEnabledChanged = UpdateEnabled(bStorage, value, EDspUnitKind::dynamics);
        bChanged |= UpdateFlag(value, "remote", m_bRemote);

        if (UpdateNumber(value, "dynamics_sidechain", m_sidechain)) {
            SendToDevice(-1);
            bChanged = true;
        }

        if (m_bands.UpdateAll(value, bChanged))
            BandsUpdated(-1);
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, EDspUnitKind::dynamics);
}

} // namespace oem_ui_process::music_engine
