#pragma once

#include "mixer/DspUnits.h"

#include "json/MemoryPoolAllocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace oem_ui_process::music_engine {

// Which of the device's DSP slots belong to whom: the EQ units (modules 40,
// 41 and 42 of 28 slots, four slots a unit, one per band), the dynamics
// units (module 70, one slot a unit) and the four EQ slots of the mix-alt
// crossover. Each used slot carries its owner's tag. The holders keep the
// other side, their units' slots; the pool hands slots out to the claims it
// is given and takes them back, and writes nothing to the device.
class CDspUnitPool {
public:
    static constexpr int kEQModuleCount = 3;
    static constexpr int kEQSlotsPerModule = 28;
    static constexpr std::int32_t kFirstEQModule = 40;
    static constexpr int kDynamicsSlotCount = 48;
    static constexpr std::int32_t kDynamicsModule = 70;
    // The tags of the crossover's four slots: this and the three after it.
    static constexpr std::int32_t kCrossoverTag = 10000;

    // A unit to serve: where its holder keeps it, and the tag that its slots
    // carry.
    struct SEQClaim {
        SEQUnit* unit;
        std::int32_t tag;
    };
    struct SDynamicsClaim {
        SDynamicsUnit* unit;
        std::int32_t tag;
    };

    // Every slot free, no crossover.
    CDspUnitPool();

    // The crossover holds EQ slots only while the mix-alt mode splits the
    // monitor signal (modes 2 and 3) and the crossover is on.
    static bool UsesCrossover(std::int32_t mixAltMode, bool bMixAltCrossover);

    // The claims are served in their order. Unpacked, each claim without a
    // unit (an EQ band by band) gets the lowest free slots; one for which
    // none is left stays without; true. Packed, every slot is freed first
    // and the claims take consecutive slots, the crossover's four after
    // them when bWithCrossover; false, with the claim that found no room and
    // all after it left as they were, when the pool is too small.
    bool AllocateEQs(const std::vector<SEQClaim>& claims, bool bPacked, bool bWithCrossover);
    bool AllocateDynamics(const std::vector<SDynamicsClaim>& claims, bool bPacked);

    // Frees each (module, slot) pair that names an EQ slot; others, -1
    // included, are ignored.
    void ReleaseEQ(const std::array<std::int32_t, kEQBandCount>& moduleIds,
                   const std::array<std::int32_t, kEQBandCount>& slotIndexes);
    // Frees the slot when the pair names a dynamics slot.
    void ReleaseDynamics(std::int32_t module, std::int32_t slot);
    // Every EQ slot free, the crossover's included.
    void ReleaseAllEQs();
    void ReleaseAllDynamics();
    // The crossover holds no slots afterwards; its table entries stay used
    // until the next packed allocation or ReleaseAllEQs.
    void ReleaseCrossover();

    int GetMaxEQCount() const;
    // Used EQ slots / 4, truncated; the crossover counts as one unit.
    int GetAllocatedEQCount() const;
    int GetMaxDynamicsCount() const;
    int GetAllocatedDynamicsCount() const;
    // The pool size and the units in use of one kind: "max_eqs" and
    // "allocated_eqs", or "max_dynamics" and "allocated_dynamics".
    void ToJson(EDspUnitKind kind, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // The owner tag of one slot: -1 when the slot is free or does not exist.
    std::int32_t GetEQSlotTag(std::int32_t module, std::int32_t slot) const;
    std::int32_t GetDynamicsSlotTag(std::int32_t slot) const;
    // The crossover's four slots; -1 when it holds none.
    const std::array<std::int32_t, kEQBandCount>& GetCrossoverModules() const { return m_crossoverModules; }
    const std::array<std::int32_t, kEQBandCount>& GetCrossoverSlots() const { return m_crossoverSlots; }

private:
    // The next four slots from the cursor for one EQ unit, tagged tag, tag +
    // tagStep, ...; false when the pool has no four left.
    bool TakeConsecutiveEQSlots(std::size_t& cursor, std::array<std::int32_t, kEQBandCount>& moduleIds,
                                std::array<std::int32_t, kEQBandCount>& slotIndexes, std::int32_t tag,
                                std::int32_t tagStep);

    std::array<std::int32_t, kEQBandCount> m_crossoverModules;
    std::array<std::int32_t, kEQBandCount> m_crossoverSlots;
    std::array<std::int32_t, kEQModuleCount * kEQSlotsPerModule> m_eqSlots;
    std::array<std::int32_t, kDynamicsSlotCount> m_dynamicsSlots;
};

} // namespace oem_ui_process::music_engine
