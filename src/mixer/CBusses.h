#pragma once

#include "mixer/CBus.h"
#include "mixer/CMixerCollection.h"

namespace oem_ui_process::music_engine {

// The mixer's busses, at the mixer's path + ".busses".
class CBusses : public CMixerCollection<CBus> {
public:
    CBusses(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~CBusses() override;

    // A new bus of that kind (EBusType 1-4) with its kind's defaults and its
    // processing sections; empty on failure, with "Wrong bus type" for any
    // other type.
    std::shared_ptr<CBus> Add(std::int32_t id, std::int32_t type, std::int32_t pathIndex, std::int32_t numberByType,
                              std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                              std::int32_t rightReturnInputId, CChangeSet& changeSet);

    // The collection forms; a change addressed by id to bus 0 or 1 may be
    // mirrored to the other monitor bus by the mix-alt mode.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

private:
    template <typename TBus>
    std::shared_ptr<CBus> Create(std::int32_t id, std::int32_t pathIndex, std::int32_t numberByType,
                                 std::int32_t matrixColumn, std::int32_t leftReturnInputId,
                                 std::int32_t rightReturnInputId) const;
};

} // namespace oem_ui_process::music_engine
