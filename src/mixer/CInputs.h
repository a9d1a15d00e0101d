#pragma once

#include "mixer/CInput.h"
#include "mixer/CMixerCollection.h"

#include <utility>

namespace oem_ui_process::music_engine {

// The mixer's inputs, at the mixer's path + ".inputs".
class CInputs : public CMixerCollection<CInput> {
public:
    using InputPair = std::pair<std::shared_ptr<CInput>, std::shared_ptr<CInput>>;

    CInputs(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~CInputs() override;

    // A new input with its sections; empty on failure.
    std::shared_ptr<CInput> Add(std::int32_t id, std::int32_t type, std::int32_t channel, std::int32_t matrixRow,
                                CChangeSet& changeSet);
    // Inputs `id` and `id` + 1, channels and rows counting on by one,
    // hard-linked; both empty, and neither added, on failure.
    InputPair AddPair(std::int32_t id, std::int32_t type, std::int32_t channel, std::int32_t matrixRow,
                      CChangeSet& changeSet);
};

} // namespace oem_ui_process::music_engine
