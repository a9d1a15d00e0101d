#pragma once

#include "mixer/CGroup.h"
#include "mixer/CMixerCollection.h"

namespace oem_ui_process::music_engine {

// The mixer's strip groups, at the mixer's path + ".groups".
class CGroups : public CMixerCollection<CGroup> {
public:
    CGroups(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~CGroups() override;

    // A new group, enabled and collapsed on no bus; empty on failure.
    std::shared_ptr<CGroup> Add(std::int32_t id, std::string name, const CColor& color, CChangeSet& changeSet);
};

} // namespace oem_ui_process::music_engine
