#pragma once

#include "mixer/CBusSection.h"
#include "mixer/CEQBands.h"
#include "mixer/DspUnits.h"

#include "json/MemoryPoolAllocator.h"

#include <array>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// A bus's stereo four-band equaliser. Each channel runs on an EQ unit of the
// device (one slot per band) that the mixer hands out while the section is
// enabled; both channels carry the same bands.
class CBusEQ : public CBusSection {
public:
    static constexpr int kChannelCount = 2;

    // Bands 0-3 at 63, 250, 1000 and 4000 Hz, gain 0 dB, Q 10, type 2; no
    // units.
    CBusEQ(std::string path, std::int32_t id, bool bEnabled, bool bRemote, const std::shared_ptr<CBus>& bus);
    ~CBusEQ() override;

    // "id", "enabled", "remote" and "eq_bands": the four bands while
    // enabled, else empty. Both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const override;

    // The empty path takes "enabled", "remote" and "eq_bands" from an
    // object; "eq_bands[i]" takes one band. A live switch on or off returns
    // the units and has the mixer hand units out and route the busses again.
    // Publishes whenever a publish list is given.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Writes band `band` (0-3), or all four for -1, to each channel's unit;
    // nothing for a channel without one.
    void SendToDevice(int band) const;
    // Hands the slots back to the mixer; both channels are then without.
    void ReleaseDspUnits();

    bool IsRemote() const { return m_bRemote; }
    // Band 0-3; band 0 for anything else.
    const CEQBand& GetBand(int band) const;
    // Channel 0 (left) or 1 (right); the left one for anything else. The
    // mixer's allocation writes them.
    const SEQUnit& GetDspUnit(int channel) const;
    SEQUnit& GetDspUnit(int channel);

private:
    void WriteBands(int band) const override;
    void ReleaseUnits() override;

    bool m_bRemote;
    std::array<SEQUnit, kChannelCount> m_units;
    CEQBands m_bands;
};

} // namespace oem_ui_process::music_engine
