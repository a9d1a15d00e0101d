#pragma once

#include "mixer/CBusSection.h"
#include "mixer/CDynamicsBands.h"
#include "mixer/DspUnits.h"

#include "json/MemoryPoolAllocator.h"

#include <array>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// A bus's stereo dynamics: gate, expander, compressor and limiter. Each
// channel runs on a dynamics unit (one slot) that the mixer hands out while
// the section is enabled; both channels carry the same bands.
class CBusDynamics : public CBusSection {
public:
    static constexpr int kChannelCount = 2;

    // Gate -144 dB ratio 32, expander -60 dB ratio 1, compressor -20 dB
    // ratio 1, limiter 0 dB ratio 0, each attack 2 and release 200; no
    // sidechain (-1) and no units.
    CBusDynamics(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus);
    ~CBusDynamics() override;

    // "id", "enabled", "remote", "dynamics_sidechain" and "dynamics_bands":
    // the four bands while enabled, else empty. Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // The empty path takes "enabled", "remote", "dynamics_sidechain" and
    // "dynamics_bands" from an object; "dynamics_bands[i]" takes one band. A
    // live switch on or off returns the units and has the mixer hand units
    // out and route the busses again. Publishes whenever a publish list is
    // given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Writes band `band` (0-3), or all four for -1, to each channel's unit;
    // nothing for a channel without one.
    void SendToDevice(int band) const;
    // Hands the slots back to the mixer; both channels are then without.
    void ReleaseDspUnits();

    bool IsRemote() const { return m_bRemote; }
    std::int32_t GetSidechain() const { return m_sidechain; }
    // Band 0-3; band 0 for anything else.
    const CDynamicsBand& GetBand(int band) const;
    // Channel 0 (left) or 1 (right); the left one for anything else. The
    // mixer's allocation writes them.
    const SDynamicsUnit& GetDspUnit(int channel) const;
    SDynamicsUnit& GetDspUnit(int channel);

private:
    void WriteBands(int band) const override;
    void ReleaseUnits() override;

    bool m_bRemote;
    std::array<SDynamicsUnit, kChannelCount> m_units;
    std::int32_t m_sidechain = -1;
    CDynamicsBands m_bands;
};

} // namespace oem_ui_process::music_engine
