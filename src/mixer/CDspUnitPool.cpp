#include "mixer/CDspUnitPool.h"

#include "json/JsonMembers.h"

#include <algorithm>

namespace oem_ui_process::music_engine {

CDspUnitPool::CDspUnitPool()
{
    m_crossoverModules.fill(-1);
    m_crossoverSlots.fill(-1);
    m_eqSlots.fill(-1);
    m_dynamicsSlots.fill(-1);
}

bool CDspUnitPool::UsesCrossover(std::int32_t mixAltMode, bool bMixAltCrossover)
{
    return (mixAltMode == 2 || mixAltMode == 3) && bMixAltCrossover;
}

bool CDspUnitPool::TakeConsecutiveEQSlots(std::size_t& cursor, std::array<std::int32_t, kEQBandCount>& moduleIds,
                                          std::array<std::int32_t, kEQBandCount>& slotIndexes, std::int32_t tag,
                                          std::int32_t tagStep)
{
    if (cursor + kEQBandCount > m_eqSlots.size())
        return false;
    for (std::size_t band = 0; band < moduleIds.size(); ++band, ++cursor) {
        m_eqSlots[cursor] = tag + static_cast<std::int32_t>(band) * tagStep;
        moduleIds[band] = kFirstEQModule + static_cast<std::int32_t>(cursor / kEQSlotsPerModule);
        slotIndexes[band] = static_cast<std::int32_t>(cursor % kEQSlotsPerModule);
    }
    return true;
}

bool CDspUnitPool::AllocateEQs(const std::vector<SEQClaim>& claims, bool bPacked, bool bWithCrossover)
{
    if (!bPacked) {
        for (const SEQClaim& claim : claims) {
            for (std::size_t band = 0; band < claim.unit->moduleIds.size(); ++band) {
                if (claim.unit->HasBand(static_cast<int>(band)))
                    continue;
                const auto free = std::find(m_eqSlots.begin(), m_eqSlots.end(), -1);
                if (free == m_eqSlots.end())
                    return true;
                *free = claim.tag;
                const auto index = static_cast<std::int32_t>(free - m_eqSlots.begin());
                claim.unit->moduleIds[band] = kFirstEQModule + index / kEQSlotsPerModule;
                claim.unit->slotIndexes[band] = index % kEQSlotsPerModule;
            }
        }
        return true;
    }
    ReleaseAllEQs();
    std::size_t cursor = 0;
    for (const SEQClaim& claim : claims) {
        if (!TakeConsecutiveEQSlots(cursor, claim.unit->moduleIds, claim.unit->slotIndexes, claim.tag, 0))
            return false;
    }
    if (bWithCrossover)
        return TakeConsecutiveEQSlots(cursor, m_crossoverModules, m_crossoverSlots, kCrossoverTag, 1);
    return true;
}

bool CDspUnitPool::AllocateDynamics(const std::vector<SDynamicsClaim>& claims, bool bPacked)
{
    if (!bPacked) {
        for (const SDynamicsClaim& claim : claims) {
            if (claim.unit->IsSet())
                continue;
            const auto free = std::find(m_dynamicsSlots.begin(), m_dynamicsSlots.end(), -1);
            if (free == m_dynamicsSlots.end())
                return true;
            *free = claim.tag;
            claim.unit->module = kDynamicsModule;
            claim.unit->slot = static_cast<std::int32_t>(free - m_dynamicsSlots.begin());
        }
        return true;
    }
    ReleaseAllDynamics();
    std::size_t cursor = 0;
    for (const SDynamicsClaim& claim : claims) {
        if (cursor >= m_dynamicsSlots.size())
            return false;
        m_dynamicsSlots[cursor] = claim.tag;
        claim.unit->module = kDynamicsModule;
        claim.unit->slot = static_cast<std::int32_t>(cursor);
        ++cursor;
    }
    return true;
}

void CDspUnitPool::ReleaseEQ(const std::array<std::int32_t, kEQBandCount>& moduleIds,
                             const std::array<std::int32_t, kEQBandCount>& slotIndexes)
{
    for (std::size_t band = 0; band < moduleIds.size(); ++band) {
        const std::int32_t module = moduleIds[band];
        const std::int32_t slot = slotIndexes[band];
        if (module >= kFirstEQModule && module < kFirstEQModule + kEQModuleCount && slot >= 0
            && slot < kEQSlotsPerModule)
            m_eqSlots[static_cast<std::size_t>((module - kFirstEQModule) * kEQSlotsPerModule + slot)] = -1;
    }
}

void CDspUnitPool::ReleaseDynamics(std::int32_t module, std::int32_t slot)
{
    if (module == kDynamicsModule && slot >= 0 && slot < kDynamicsSlotCount)
        m_dynamicsSlots[static_cast<std::size_t>(slot)] = -1;
}

void CDspUnitPool::ReleaseAllEQs()
{
    ReleaseCrossover();
    m_eqSlots.fill(-1);
}

void CDspUnitPool::ReleaseAllDynamics()
{
    m_dynamicsSlots.fill(-1);
}

void CDspUnitPool::ReleaseCrossover()
{
    m_crossoverModules.fill(-1);
    m_crossoverSlots.fill(-1);
}

std::int32_t CDspUnitPool::GetEQSlotTag(std::int32_t module, std::int32_t slot) const
{
    if (module < kFirstEQModule || module >= kFirstEQModule + kEQModuleCount || slot < 0
        || slot >= kEQSlotsPerModule)
        return -1;
    return m_eqSlots[static_cast<std::size_t>((module - kFirstEQModule) * kEQSlotsPerModule + slot)];
}

std::int32_t CDspUnitPool::GetDynamicsSlotTag(std::int32_t slot) const
{
    return slot >= 0 && slot < kDynamicsSlotCount ? m_dynamicsSlots[static_cast<std::size_t>(slot)] : -1;
}

int CDspUnitPool::GetMaxEQCount() const
{
    return kEQModuleCount * kEQSlotsPerModule / kEQBandCount;
}

int CDspUnitPool::GetAllocatedEQCount() const
{
    const auto used = std::count_if(m_eqSlots.begin(), m_eqSlots.end(), [](std::int32_t tag) { return tag != -1; });
    return static_cast<int>(used / kEQBandCount);
}

int CDspUnitPool::GetMaxDynamicsCount() const
{
    return kDynamicsSlotCount;
}

int CDspUnitPool::GetAllocatedDynamicsCount() const
{
    const auto used =
        std::count_if(m_dynamicsSlots.begin(), m_dynamicsSlots.end(), [](std::int32_t tag) { return tag != -1; });
    return static_cast<int>(used);
}

void CDspUnitPool::ToJson(EDspUnitKind kind, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (kind == EDspUnitKind::eq) {
        JsonAddIntMember(object, "max_eqs", GetMaxEQCount(), allocator);
        JsonAddIntMember(object, "allocated_eqs", GetAllocatedEQCount(), allocator);
    } else {
        JsonAddIntMember(object, "max_dynamics", GetMaxDynamicsCount(), allocator);
        JsonAddIntMember(object, "allocated_dynamics", GetAllocatedDynamicsCount(), allocator);
    }
}

} // namespace oem_ui_process::music_engine
