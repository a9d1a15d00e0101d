#pragma once

// The device's EQ and dynamics units as the sections that run on them hold
// them. The mixer keeps the other side, which slot belongs to whom, and is
// the only one that hands units out or takes them back.

#include <array>
#include <cstdint>

namespace oem_ui_process::music_engine {

constexpr int kEQBandCount = 4;
constexpr int kDynamicsBandCount = 4;

enum class EDspUnitKind { eq, dynamics };

// One EQ unit: for each band, the EQ module that holds the band's slot and
// the slot within that module; -1 where the band has none.
struct SEQUnit {
    std::array<std::int32_t, kEQBandCount> moduleIds{{-1, -1, -1, -1}};
    std::array<std::int32_t, kEQBandCount> slotIndexes{{-1, -1, -1, -1}};

    // False for a band outside 0-3.
    bool HasBand(int band) const
    {
        const auto b = static_cast<unsigned>(band);
        return b < moduleIds.size() && moduleIds[b] != -1 && slotIndexes[b] != -1;
    }
    void Reset()
    {
        moduleIds.fill(-1);
        slotIndexes.fill(-1);
    }
};

// One dynamics unit: the dynamics module and the slot within it; -1 when
// there is none.
struct SDynamicsUnit {
    std::int32_t module = -1;
    std::int32_t slot = -1;

    bool IsSet() const { return module != -1 && slot != -1; }
    void Reset()
    {
        module = -1;
        slot = -1;
    }
};

// The meters of one EQ or dynamics unit as the mixer's meter handling keeps
// them: what enters the unit and what leaves it, in the device's meter
// scale. Never serialised.
struct SUnitMeters {
    std::int32_t inLevel = 0;
    std::int32_t outLevel = 0;
    std::int32_t inHold = 0;
    std::int32_t outHold = 0;
};

} // namespace oem_ui_process::music_engine
