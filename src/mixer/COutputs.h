#pragma once

#include "mixer/CMixerCollection.h"
#include "mixer/COutput.h"

namespace oem_ui_process::music_engine {

// The mixer's outputs, at the mixer's path + ".outputs".
class COutputs : public CMixerCollection<COutput> {
public:
    COutputs(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~COutputs() override;

    // A new output of that type and channel; empty on failure.
    std::shared_ptr<COutput> Add(std::int32_t id, std::int32_t type, std::int32_t channel, CChangeSet& changeSet);
};

} // namespace oem_ui_process::music_engine
