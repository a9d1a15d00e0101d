#pragma once

#include "mixer/CBus.h"

namespace oem_ui_process::music_engine {

// An effect bus: the feed of the reverb (number by type 0) or of the
// dynamics return (1).
class CEffectBus : public CBus {
public:
    // "REVERB" in "#5a61f2", else "DYNAMICS" in "#ffc90e"; 0 dB, pan linked
    // to bus 0.
    CEffectBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
               std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
               std::int32_t rightReturnInputId);
    ~CEffectBus() override;

    std::int32_t GetType() const override;
};

} // namespace oem_ui_process::music_engine
