#include "mixer/CBusses.h"

#include "mixer/CCueBus.h"
#include "mixer/CEffectBus.h"
#include "mixer/CInsertBus.h"
#include "mixer/CMixer.h"
#include "mixer/CMonitorBus.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"

#include <new>

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kBussesDescription = {
    EMCK_bus_added, EMCK_bus_removed, EMCK_busses_changed, "Unable to create bus\n", "Bus"};

// The two monitor busses, whose shared settings follow each other.
constexpr std::int32_t kMainMonitorBusId = 0;
constexpr std::int32_t kAlternateMonitorBusId = 1;

// Whether a change to one monitor bus also goes to the other. Solo
// clearing, resets, cue monitoring and the shown flags are always shared;
// levels, reference, dim and downmix only when the mix-alt mode pairs the
// two busses, and the mutes only in the sub modes.
bool MirrorsToOtherMonitorBus(const JsonValue& value, std::int32_t mixAltMode)
{
    static const char* const kAlwaysShared[] = {"has_solo",         "reset",      "cue_to_monitoring",
                                                "muted_daws_shown", "cues_shown", "talks_shown"};
    static const char* const kSharedWhenPaired[] = {"master_gain", "mute", "ref", "dim", "downmix"};
    for (const char* key : kAlwaysShared) {
        if (JsonHasMember(value, key))
            return true;
    }
    bool bPairedKey = false;
    for (const char* key : kSharedWhenPaired) {
        if (JsonHasMember(value, key)) {
            bPairedKey = true;
            break;
        }
    }
    if (!bPairedKey || mixAltMode == 0)
        return false;
    return !(mixAltMode == 1 && JsonHasMember(value, "mute"));
}

} // namespace

CBusses::CBusses(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<CBus>(std::move(path), mixer, kBussesDescription)
{
}

CBusses::~CBusses() = default;

template <typename TBus>
std::shared_ptr<CBus> CBusses::Create(std::int32_t id, std::int32_t pathIndex, std::int32_t numberByType,
                                      std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                                      std::int32_t rightReturnInputId) const
{
    try {
        return std::make_shared<TBus>(ElementPath(id), id, GetMixerLink(), pathIndex, numberByType, matrixColumn,
                                      leftReturnInputId, rightReturnInputId);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::shared_ptr<CBus> CBusses::Add(std::int32_t id, std::int32_t type, std::int32_t pathIndex,
                                   std::int32_t numberByType, std::int32_t matrixColumn,
                                   std::int32_t leftReturnInputId, std::int32_t rightReturnInputId,
                                   CChangeSet& changeSet)
{
    if (!IsNewId(id))
        return {};
    std::shared_ptr<CBus> bus;
    switch (type) {
    case EBT_monitor:
        bus = Create<CMonitorBus>(id, pathIndex, numberByType, matrixColumn, leftReturnInputId, rightReturnInputId);
        break;
    case EBT_cue:
        bus = Create<CCueBus>(id, pathIndex, numberByType, matrixColumn, leftReturnInputId, rightReturnInputId);
        break;
    case EBT_effect:
        bus = Create<CEffectBus>(id, pathIndex, numberByType, matrixColumn, leftReturnInputId, rightReturnInputId);
        break;
    case EBT_insert:
        bus = Create<CInsertBus>(id, pathIndex, numberByType, matrixColumn, leftReturnInputId, rightReturnInputId);
        break;
    default:
        TRACE(3, "Wrong bus type\n");
        return {};
    }
    if (!bus || !AppendElements({bus})) {
        TraceCreationFailure();
        return {};
    }
    bus->Complete();
    RecordAdded(changeSet, id);
    return bus;
}

void CBusses::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    const SElementAddress address = LocateElement(path);
    if (path.empty() || address.form != SElementAddress::ById) {
        // The array and the index forms, without a mirror.
        CMixerCollection<CBus>::UpdateByPath(bStorage, path, value, publishList, changeSet);
        return;
    }
    if (!address.bValid)
        return;
    const std::int32_t id = address.number;
    if (const std::shared_ptr<CBus> bus = Find(id))
        bus->UpdateByPath(bStorage, address.remainder, value, publishList, changeSet);
    // A stored file holds both monitor busses' own states.
    if (bStorage || (id != kMainMonitorBusId && id != kAlternateMonitorBusId))
        return;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    if (!mixer || !MirrorsToOtherMonitorBus(value, mixer->GetSettings().mixAltMode))
        return;
    const std::int32_t otherId = id == kMainMonitorBusId ? kAlternateMonitorBusId : kMainMonitorBusId;
    if (const std::shared_ptr<CBus> other = Find(otherId))
        other->UpdateByPath(false, address.remainder, value, publishList, changeSet);
}

} // namespace oem_ui_process::music_engine
