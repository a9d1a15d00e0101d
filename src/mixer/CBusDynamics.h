#pragma once

#include "mixer/CBusDspSection.h"
#include "mixer/CDynamicsBands.h"
#include "mixer/DspUnits.h"

#include <cstdint>

namespace oem_ui_process::music_engine {

// A bus's stereo dynamics: gate, expander, compressor and limiter, each
// channel on one slot of the device's dynamics module. Beyond the shared
// members it carries "dynamics_sidechain".
class CBusDynamics : public CBusDspSection<SDynamicsUnit, CDynamicsBands, EDspUnitKind::dynamics> {
public:
    // Gate -144 dB ratio 32, expander -60 dB ratio 1, compressor -20 dB
    // ratio 1, limiter 0 dB ratio 0, each attack 2 and release 200; no
    // sidechain (-1) and no units.
    CBusDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus);
    ~CBusDynamics() override;

    std::int32_t GetSidechain() const { return m_sidechain; }

private:
    void KindMembersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const override;
    // A changed side chain is written at once.
    bool UpdateKindMembers(const JsonValue& value) override;

    std::int32_t m_sidechain = -1;
};

} // namespace oem_ui_process::music_engine
