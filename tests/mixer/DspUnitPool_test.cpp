#include "mixer/CDspUnitPool.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CDspUnitPool;
using mixer::SDynamicsUnit;
using mixer::SEQUnit;

using Units = std::array<int, 4>;

// Units as their holders keep them, claimed with the tags 100, 101, ...
template <typename TUnit, typename TClaim>
struct SHolders {
    std::vector<TUnit> units;

    explicit SHolders(std::size_t count) : units(count) {}

    std::vector<TClaim> Claims()
    {
        std::vector<TClaim> claims;
        for (std::size_t i = 0; i < units.size(); ++i)
            claims.push_back({&units[i], 100 + static_cast<std::int32_t>(i)});
        return claims;
    }
};
using SEQHolders = SHolders<SEQUnit, CDspUnitPool::SEQClaim>;
using SDynamicsHolders = SHolders<SDynamicsUnit, CDspUnitPool::SDynamicsClaim>;

// The modules and slots of the four EQ slots from table index `first`.
Units Modules(int first)
{
    return {40 + first / 28, 40 + (first + 1) / 28, 40 + (first + 2) / 28, 40 + (first + 3) / 28};
}
Units Slots(int first)
{
    return {first % 28, (first + 1) % 28, (first + 2) % 28, (first + 3) % 28};
}

TEST(DspUnitPool, StartsEmpty)
{
    const CDspUnitPool pool;
    EXPECT_EQ(pool.GetMaxEQCount(), 21);
    EXPECT_EQ(pool.GetMaxDynamicsCount(), 48);
    EXPECT_EQ(pool.GetAllocatedEQCount(), 0);
    EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 0);
    EXPECT_EQ(pool.GetCrossoverModules(), (Units{-1, -1, -1, -1}));
    JsonDocument document;
    document.SetObject();
    pool.ToJson(mixer::EDspUnitKind::eq, document, document.GetAllocator());
    pool.ToJson(mixer::EDspUnitKind::dynamics, document, document.GetAllocator());
    EXPECT_EQ(JsonToString(document),
              R"({"max_eqs":21,"allocated_eqs":0,"max_dynamics":48,"allocated_dynamics":0})");
}

// Both ways serve the claims in their order; the unpacked one also across
// module boundaries, since each band takes the lowest free slot on its own.
TEST(DspUnitPool, ClaimsAreServedInOrder)
{
    for (const bool bPacked : {false, true}) {
        SCOPED_TRACE(bPacked);
        CDspUnitPool pool;
        SEQHolders eqs(8);
        EXPECT_TRUE(pool.AllocateEQs(eqs.Claims(), bPacked, false));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(eqs.units[static_cast<std::size_t>(i)].moduleIds, Modules(4 * i)) << i;
            EXPECT_EQ(eqs.units[static_cast<std::size_t>(i)].slotIndexes, Slots(4 * i)) << i;
            EXPECT_EQ(pool.GetEQSlotTag(Modules(4 * i)[3], Slots(4 * i)[3]), 100 + i);
        }
        EXPECT_EQ(pool.GetAllocatedEQCount(), 8);

        SDynamicsHolders dynamics(3);
        EXPECT_TRUE(pool.AllocateDynamics(dynamics.Claims(), bPacked));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dynamics.units[static_cast<std::size_t>(i)].module, 70);
            EXPECT_EQ(dynamics.units[static_cast<std::size_t>(i)].slot, i);
            EXPECT_EQ(pool.GetDynamicsSlotTag(i), 100 + i);
        }
        EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 3);
    }
}

TEST(DspUnitPool, UnpackedServesOnlyMissingBandsAndKeepsWhatIsHeld)
{
    CDspUnitPool pool;
    SEQHolders eqs(2);
    ASSERT_TRUE(pool.AllocateEQs(eqs.Claims(), false, false));
    // The first unit lost its bands 1 and 2 (their slots were freed); the
    // second keeps everything.
    pool.ReleaseEQ({40, 40, -1, -1}, {1, 2, -1, -1});
    eqs.units[0].moduleIds[1] = eqs.units[0].moduleIds[2] = -1;
    eqs.units[0].slotIndexes[1] = eqs.units[0].slotIndexes[2] = -1;
    ASSERT_TRUE(pool.AllocateEQs(eqs.Claims(), false, false));
    EXPECT_EQ(eqs.units[0].slotIndexes, (Units{0, 1, 2, 3}));
    EXPECT_EQ(eqs.units[1].slotIndexes, (Units{4, 5, 6, 7}));
    EXPECT_EQ(pool.GetAllocatedEQCount(), 2);
}

TEST(DspUnitPool, Exhaustion)
{
    // Unpacked: the claim that finds no room stays without (or with the
    // bands it got) and the call still succeeds.
    {
        CDspUnitPool pool;
        SEQHolders eqs(22);
        EXPECT_TRUE(pool.AllocateEQs(eqs.Claims(), false, false));
        EXPECT_EQ(eqs.units[20].moduleIds, Modules(80));
        EXPECT_FALSE(eqs.units[21].HasBand(0));
        EXPECT_EQ(pool.GetAllocatedEQCount(), 21);

        pool.ReleaseEQ(eqs.units[3].moduleIds, {12, 13, -1, -1});
        SEQHolders late(1);
        EXPECT_TRUE(pool.AllocateEQs(late.Claims(), false, false));
        EXPECT_EQ(late.units[0].slotIndexes, (Units{12, 13, -1, -1}));
    }
    // Packed: false, with the claim that found no room and all after it as
    // they were.
    {
        CDspUnitPool pool;
        SEQHolders eqs(23);
        EXPECT_FALSE(pool.AllocateEQs(eqs.Claims(), true, false));
        EXPECT_EQ(eqs.units[20].moduleIds, Modules(80));
        EXPECT_FALSE(eqs.units[21].HasBand(0));
        EXPECT_FALSE(eqs.units[22].HasBand(0));
        EXPECT_EQ(pool.GetAllocatedEQCount(), 21);
    }
    for (const bool bPacked : {false, true}) {
        CDspUnitPool pool;
        SDynamicsHolders dynamics(49);
        EXPECT_EQ(pool.AllocateDynamics(dynamics.Claims(), bPacked), !bPacked);
        EXPECT_EQ(dynamics.units[47].slot, 47);
        EXPECT_FALSE(dynamics.units[48].IsSet());
        EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 48);
    }
}

TEST(DspUnitPool, ReleaseFreesOnlyTheSlotsItNames)
{
    CDspUnitPool pool;
    SEQHolders eqs(21);
    SDynamicsHolders dynamics(48);
    ASSERT_TRUE(pool.AllocateEQs(eqs.Claims(), false, false));
    ASSERT_TRUE(pool.AllocateDynamics(dynamics.Claims(), false));

    // Pairs that name no slot of the pool are ignored.
    pool.ReleaseEQ({39, 43, 40, -1}, {0, 0, 28, 5});
    pool.ReleaseEQ({40, 40, 40, 40}, {-1, -1, -1, -1});
    pool.ReleaseDynamics(71, 3);
    pool.ReleaseDynamics(70, 48);
    pool.ReleaseDynamics(70, -1);
    EXPECT_EQ(pool.GetAllocatedEQCount(), 21);
    EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 48);

    pool.ReleaseEQ(eqs.units[5].moduleIds, eqs.units[5].slotIndexes);
    pool.ReleaseDynamics(70, 7);
    EXPECT_EQ(pool.GetEQSlotTag(40, 20), -1);
    EXPECT_EQ(pool.GetEQSlotTag(40, 24), 106);
    EXPECT_EQ(pool.GetDynamicsSlotTag(7), -1);
    EXPECT_EQ(pool.GetAllocatedEQCount(), 20);
    EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 47);
    // Releasing twice is harmless.
    pool.ReleaseEQ(eqs.units[5].moduleIds, eqs.units[5].slotIndexes);
    EXPECT_EQ(pool.GetAllocatedEQCount(), 20);

    pool.ReleaseAllEQs();
    pool.ReleaseAllDynamics();
    EXPECT_EQ(pool.GetAllocatedEQCount(), 0);
    EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 0);
    // Slots outside the tables have no owner.
    EXPECT_EQ(pool.GetEQSlotTag(43, 0), -1);
    EXPECT_EQ(pool.GetDynamicsSlotTag(48), -1);
}

TEST(DspUnitPool, CrossoverIsReservedOnlyBySplittingModes)
{
    struct Case {
        int mode;
        bool bCrossover;
        bool bUses;
    };
    const Case cases[] = {
        {0, true, false}, {1, true, false}, {2, true, true},   {3, true, true},  {4, true, false},
        {-1, true, false}, {2, false, false}, {3, false, false}, {0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDspUnitPool::UsesCrossover(c.mode, c.bCrossover), c.bUses) << c.mode << " " << c.bCrossover;
}

TEST(DspUnitPool, CrossoverTakesTheFourSlotsAfterThePackedUnits)
{
    struct Case {
        std::size_t units;
        bool bResult;
        bool bReserved;
    };
    const Case cases[] = {{0, true, true}, {3, true, true}, {20, true, true}, {21, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CDspUnitPool pool;
        SEQHolders eqs(c.units);
        EXPECT_EQ(pool.AllocateEQs(eqs.Claims(), true, true), c.bResult);
        const int first = 4 * static_cast<int>(c.units);
        if (c.bReserved) {
            EXPECT_EQ(pool.GetCrossoverModules(), Modules(first));
            EXPECT_EQ(pool.GetCrossoverSlots(), Slots(first));
            for (int band = 0; band < 4; ++band)
                EXPECT_EQ(pool.GetEQSlotTag(Modules(first + band)[0], Slots(first + band)[0]), 10000 + band);
            // The crossover counts as one unit.
            EXPECT_EQ(pool.GetAllocatedEQCount(), static_cast<int>(c.units) + 1);
        } else {
            EXPECT_EQ(pool.GetCrossoverModules(), (Units{-1, -1, -1, -1}));
            EXPECT_EQ(pool.GetCrossoverSlots(), (Units{-1, -1, -1, -1}));
        }
    }
}

TEST(DspUnitPool, CrossoverStaysThroughUnpackedAllocation)
{
    CDspUnitPool pool;
    SEQHolders eqs(1);
    ASSERT_TRUE(pool.AllocateEQs(eqs.Claims(), true, true));
    SEQHolders more(1);
    ASSERT_TRUE(pool.AllocateEQs(more.Claims(), false, false));
    EXPECT_EQ(pool.GetCrossoverSlots(), (Units{4, 5, 6, 7}));
    EXPECT_EQ(more.units[0].slotIndexes, (Units{8, 9, 10, 11}));

    // Dropping the crossover leaves its slots taken until the table is
    // handed out anew.
    pool.ReleaseCrossover();
    EXPECT_EQ(pool.GetCrossoverModules(), (Units{-1, -1, -1, -1}));
    EXPECT_EQ(pool.GetAllocatedEQCount(), 3);
    EXPECT_TRUE(pool.AllocateEQs(eqs.Claims(), true, false));
    EXPECT_EQ(pool.GetAllocatedEQCount(), 1);
    EXPECT_EQ(pool.GetEQSlotTag(40, 4), -1);
}

// Units handed out one at a time, with gaps left by released ones, come
// back packed in serving order.
TEST(DspUnitPool, PackedAllocationClosesTheGaps)
{
    CDspUnitPool pool;
    SEQHolders eqs(3);
    SDynamicsHolders dynamics(3);
    ASSERT_TRUE(pool.AllocateEQs(eqs.Claims(), false, false));
    ASSERT_TRUE(pool.AllocateDynamics(dynamics.Claims(), false));
    pool.ReleaseEQ(eqs.units[0].moduleIds, eqs.units[0].slotIndexes);
    pool.ReleaseDynamics(dynamics.units[0].module, dynamics.units[0].slot);

    // The holders of the others come first now.
    std::vector<CDspUnitPool::SEQClaim> claims = {{&eqs.units[2], 102}, {&eqs.units[1], 101}};
    ASSERT_TRUE(pool.AllocateEQs(claims, true, false));
    EXPECT_EQ(eqs.units[2].slotIndexes, (Units{0, 1, 2, 3}));
    EXPECT_EQ(eqs.units[1].slotIndexes, (Units{4, 5, 6, 7}));
    EXPECT_EQ(pool.GetEQSlotTag(40, 0), 102);
    EXPECT_EQ(pool.GetEQSlotTag(40, 8), -1);
    EXPECT_EQ(pool.GetAllocatedEQCount(), 2);

    std::vector<CDspUnitPool::SDynamicsClaim> dynamicsClaims = {{&dynamics.units[2], 102}, {&dynamics.units[1], 101}};
    ASSERT_TRUE(pool.AllocateDynamics(dynamicsClaims, true));
    EXPECT_EQ(dynamics.units[2].slot, 0);
    EXPECT_EQ(dynamics.units[1].slot, 1);
    EXPECT_EQ(pool.GetDynamicsSlotTag(2), -1);
    EXPECT_EQ(pool.GetAllocatedDynamicsCount(), 2);
}

} // namespace
