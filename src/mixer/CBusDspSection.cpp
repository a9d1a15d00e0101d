#include "mixer/CBusDspSection.h"

#include "mixer/CDynamicsBands.h"
#include "mixer/CEQBands.h"
#include "mixer/CMixer.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

// A bus channel's EQ module is written only when it holds a written band;
// the input EQ's band-0 rule does not apply here.
void WriteUnit(const CEQBands& bands, const CMixer& mixer, const SEQUnit& unit, int band)
{
    bands.SendToDevice(mixer, unit, band, false);
}

void WriteUnit(const CDynamicsBands& bands, const CMixer& mixer, const SDynamicsUnit& unit, int band)
{
    bands.SendToDevice(mixer, unit, band);
}

} // namespace

template <typename TUnit, typename TBands, EDspUnitKind Kind>
CBusDspSection<TUnit, TBands, Kind>::CBusDspSection(std::string path, std::int32_t id, bool bEnabled, bool bRemote,
                                                    const std::shared_ptr<CBus>& bus)
    : CBusSection(std::move(path), id, bEnabled, bus), m_bRemote(bRemote)
{
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
CBusDspSection<TUnit, TBands, Kind>::~CBusDspSection()
{
    ReleaseDspUnits();
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
auto CBusDspSection<TUnit, TBands, Kind>::GetBand(int band) const -> const Band&
{
    return m_bands.Get(band);
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
const TUnit& CBusDspSection<TUnit, TBands, Kind>::GetDspUnit(int channel) const
{
    return m_units[channel == 1 ? 1 : 0];
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
TUnit& CBusDspSection<TUnit, TBands, Kind>::GetDspUnit(int channel)
{
    return m_units[channel == 1 ? 1 : 0];
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
void CBusDspSection<TUnit, TBands, Kind>::ToJson(bool /*bStorage*/, JsonValue& object,
                                                 MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddBoolMember(object, "remote", m_bRemote, allocator);
    KindMembersToJson(object, allocator);
    m_bands.ToJson(m_bEnabled, object, allocator);
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
void CBusDspSection<TUnit, TBands, Kind>::SendToDevice(int band) const
{
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer)
        return;
    for (const TUnit& unit : m_units)
        WriteUnit(m_bands, *mixer, unit, band);
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
void CBusDspSection<TUnit, TBands, Kind>::ReleaseDspUnits()
{
    for (TUnit& unit : m_units)
        ReturnUnit(unit);
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
void CBusDspSection<TUnit, TBands, Kind>::KindMembersToJson(JsonValue& /*object*/,
                                                            MemoryPoolAllocator& /*allocator*/) const
{
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
bool CBusDspSection<TUnit, TBands, Kind>::UpdateKindMembers(const JsonValue& /*value*/)
{
    return false;
}

template <typename TUnit, typename TBands, EDspUnitKind Kind>
void CBusDspSection<TUnit, TBands, Kind>::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                                                       const SharedJsonDocument& publishList,
                                                       CChangeSet& /*changeSet*/)
{
    bool bChanged = false;
    bool bEnabledChanged = false;

    if (!path.empty()) {
        bChanged = UpdateBand(m_bands, path, value);
    } else {
        bChanged = bEnabledChanged = UpdateEnabled(bStorage, value, Kind);
        bChanged |= UpdateFlag(value, "remote", m_bRemote);
        bChanged |= UpdateKindMembers(value);

        if (m_bands.UpdateAll(value, bChanged))
            BandsUpdated(-1);
    }

    PublishDspSectionUpdate(publishList, path, value, bChanged, bEnabledChanged, Kind);
}

template class CBusDspSection<SEQUnit, CEQBands, EDspUnitKind::eq>;
template class CBusDspSection<SDynamicsUnit, CDynamicsBands, EDspUnitKind::dynamics>;

} // namespace oem_ui_process::music_engine
