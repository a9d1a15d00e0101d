#include "mixer/CBusses.h"

#include "mixer/CCueBus.h"
#include "mixer/CEffectBus.h"
#include "mixer/CInsertBus.h"
#include "mixer/CMonitorBus.h"

#include "json/TraceLog.h"

#include <new>

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kBussesDescription = {
    EMCK_bus_added, EMCK_bus_removed, EMCK_busses_changed, "Unable to create bus\n", "Bus"};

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

void CBusses::UpdateByPath(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                          const SharedJsonDocument& /*publishList*/, CChangeSet& /*changeSet*/)
{
}

} // namespace oem_ui_process::music_engine
