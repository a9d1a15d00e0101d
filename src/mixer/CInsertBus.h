#pragma once

#include "mixer/CBus.h"

namespace oem_ui_process::music_engine {

// An insert bus: a send to outboard gear.
class CInsertBus : public CBus {
public:
    // "SEND" and number by type + 1, opaque black, 0 dB, pan linked to bus 0.
    CInsertBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
               std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
               std::int32_t rightReturnInputId);
    ~CInsertBus() override;

    std::int32_t GetType() const override;
};

} // namespace oem_ui_process::music_engine
