#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"

#include "MixerTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;

using Units = std::array<int, 4>;

// The inputs are served before anything else of the mixer, so their units
// do not depend on what else holds units; the counts do, and are taken
// relative to what the rest of a built mixer holds.
class DspUnits : public testing::Test {
protected:
    void SetUp() override
    {
        quarna_test::MixerUnderTest other = quarna_test::NewMixer();
        for (const auto& input : other.mixer->GetInputs()->GetElements()) {
            input->GetEQ()->SetEnabled(false);
            input->GetDynamics()->SetEnabled(false);
        }
        other.mixer->AllocateEQs(true);
        other.mixer->AllocateDynamics(true);
        otherEQUnits = other.mixer->GetDspUnits().GetAllocatedEQCount();
        otherDynamicsUnits = other.mixer->GetDspUnits().GetAllocatedDynamicsCount();
        other.mixer->Clear();
    }

    std::shared_ptr<mixer::CInputEQ> EQ(int id) { return mixer.GetInputs()->Find(id)->GetEQ(); }
    std::shared_ptr<mixer::CInputDynamics> Dynamics(int id) { return mixer.GetInputs()->Find(id)->GetDynamics(); }

    // Switches the sections of the listed inputs on, and every other one
    // off, without handing out units.
    void EnableOnly(const std::vector<int>& eqs, const std::vector<int>& dynamics)
    {
        for (const auto& input : mixer.GetInputs()->GetElements()) {
            input->GetEQ()->SetEnabled(false);
            input->GetDynamics()->SetEnabled(false);
        }
        for (int id : eqs)
            EQ(id)->SetEnabled(true);
        for (int id : dynamics)
            Dynamics(id)->SetEnabled(true);
    }

    // The first `count` AES67 and peered inputs, in that order.
    static std::vector<int> NetworkInputs(int count)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(i < 48 ? 1200 + i : 1500 + i - 48);
        return ids;
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    CMixer& mixer = *under.mixer;
    // The units that a built mixer hands out when no input asks for one.
    int otherEQUnits = 0;
    int otherDynamicsUnits = 0;
};

TEST_F(DspUnits, ReallocationOfTheBuiltMixer)
{
    EXPECT_TRUE(mixer.AllocateEQs(true));
    EXPECT_TRUE(mixer.AllocateDynamics(true));
    for (int i = 0; i < 4; ++i) {
        const int id = 1000 + i;
        EXPECT_EQ(Dynamics(id)->GetDspUnit().module, 70) << id;
        EXPECT_EQ(Dynamics(id)->GetDspUnit().slot, i) << id;
        EXPECT_EQ(mixer.GetDspUnits().GetDynamicsSlotTag(i), id);
        EXPECT_EQ(EQ(id)->GetDspUnit().moduleIds, (Units{40, 40, 40, 40})) << id;
        EXPECT_EQ(EQ(id)->GetDspUnit().slotIndexes, (Units{4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3})) << id;
        for (int band = 0; band < 4; ++band)
            EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40, 4 * i + band), id);
    }
    const int firstFree = 16 + 4 * otherEQUnits;
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40 + firstFree / 28, firstFree % 28), -1);
    EXPECT_FALSE(EQ(998)->GetDspUnit().HasBand(0)) << "disabled sections get nothing";
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 4 + otherEQUnits);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 4 + otherDynamicsUnits);
    EXPECT_EQ(mixer.GetDspUnits().GetMaxEQCount(), 21);
    EXPECT_EQ(mixer.GetDspUnits().GetMaxDynamicsCount(), 48);
    EXPECT_EQ(under.engine->Link().Sets().size(), 2u) << "only the reverb set-up; allocation writes nothing";
}

TEST_F(DspUnits, ReallocationServesTheStripsInOrder)
{
    EnableOnly({1200, 0, 1501, 101, 999}, {1200, 0, 1501});
    EXPECT_TRUE(mixer.AllocateEQs(true));
    EXPECT_TRUE(mixer.AllocateDynamics(true));
    // Bus returns, playback, talk, analog, peered, AES67.
    const int order[] = {0, 101, 999, 1501, 1200};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(EQ(order[n])->GetDspUnit().slotIndexes[0], 4 * n) << order[n];
    EXPECT_EQ(Dynamics(0)->GetDspUnit().slot, 0);
    EXPECT_EQ(Dynamics(1501)->GetDspUnit().slot, 1);
    EXPECT_EQ(Dynamics(1200)->GetDspUnit().slot, 2);
}

TEST_F(DspUnits, UnitsStayInOneModuleAndCrossToTheNext)
{
    EnableOnly(NetworkInputs(21), {});
    EXPECT_EQ(mixer.AllocateEQs(true), otherEQUnits == 0);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 21);
    // Seven units a module.
    EXPECT_EQ(EQ(1206)->GetDspUnit().moduleIds, (Units{40, 40, 40, 40}));
    EXPECT_EQ(EQ(1206)->GetDspUnit().slotIndexes, (Units{24, 25, 26, 27}));
    EXPECT_EQ(EQ(1207)->GetDspUnit().moduleIds, (Units{41, 41, 41, 41}));
    EXPECT_EQ(EQ(1207)->GetDspUnit().slotIndexes, (Units{0, 1, 2, 3}));
    EXPECT_EQ(EQ(1220)->GetDspUnit().moduleIds, (Units{42, 42, 42, 42}));
    EXPECT_EQ(EQ(1220)->GetDspUnit().slotIndexes, (Units{24, 25, 26, 27}));
}

TEST_F(DspUnits, FullEQPool)
{
    // The inputs take the whole pool; whatever is served after them gets
    // nothing.
    EnableOnly(NetworkInputs(21), {});
    EXPECT_EQ(mixer.AllocateEQs(true), otherEQUnits == 0);

    EQ(1221)->SetEnabled(true);
    EXPECT_TRUE(mixer.AllocateEQs(false)) << "no room is no failure here";
    EXPECT_FALSE(EQ(1221)->GetDspUnit().HasBand(0));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 21);

    // Ahead of 1221 in strips order: the peered input takes a unit, and the
    // reallocation stops at the last AES67 input it cannot serve.
    EQ(1500)->SetEnabled(true);
    EXPECT_FALSE(mixer.AllocateEQs(true));
    EXPECT_TRUE(EQ(1500)->GetDspUnit().HasBand(0));
    EXPECT_EQ(EQ(1500)->GetDspUnit().slotIndexes, (Units{0, 1, 2, 3}));
    EXPECT_TRUE(EQ(1219)->GetDspUnit().HasBand(3));
    EXPECT_FALSE(EQ(1220)->GetDspUnit().HasBand(0));
    EXPECT_FALSE(EQ(1221)->GetDspUnit().HasBand(0));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 21);
}

TEST_F(DspUnits, FullDynamicsPool)
{
    EnableOnly({}, NetworkInputs(48));
    EXPECT_EQ(mixer.AllocateDynamics(true), otherDynamicsUnits == 0);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 48);
    EXPECT_EQ(Dynamics(1247)->GetDspUnit().slot, 47);

    Dynamics(1500)->SetEnabled(true);
    EXPECT_TRUE(mixer.AllocateDynamics(false));
    EXPECT_FALSE(Dynamics(1500)->GetDspUnit().IsSet());
    // Peered inputs stand before the AES67 inputs.
    EXPECT_FALSE(mixer.AllocateDynamics(true));
    EXPECT_EQ(Dynamics(1500)->GetDspUnit().slot, 0);
    EXPECT_EQ(Dynamics(1246)->GetDspUnit().slot, 47);
    EXPECT_FALSE(Dynamics(1247)->GetDspUnit().IsSet());
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 48);
}

TEST_F(DspUnits, IncrementalAllocationKeepsUnitsAndFillsTheLowestFreeSlots)
{
    EnableOnly({1200, 1201, 1202}, {1200, 1201, 1202});
    mixer.AllocateEQs(true);
    mixer.AllocateDynamics(true);
    EQ(1201)->SetEnabled(false);
    EQ(1201)->ReleaseDspUnits();
    Dynamics(1200)->SetEnabled(false);
    Dynamics(1200)->ReleaseDspUnits();

    EQ(1203)->SetEnabled(true);
    EQ(1204)->SetEnabled(true);
    Dynamics(1203)->SetEnabled(true);
    EXPECT_TRUE(mixer.AllocateEQs(false));
    EXPECT_TRUE(mixer.AllocateDynamics(false));
    EXPECT_EQ(EQ(1200)->GetDspUnit().slotIndexes, (Units{0, 1, 2, 3}));
    EXPECT_EQ(EQ(1202)->GetDspUnit().slotIndexes, (Units{8, 9, 10, 11}));
    EXPECT_EQ(EQ(1203)->GetDspUnit().slotIndexes, (Units{4, 5, 6, 7}));
    const int next = 12 + 4 * otherEQUnits;
    EXPECT_EQ(EQ(1204)->GetDspUnit().slotIndexes, (Units{next, next + 1, next + 2, next + 3}));
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40, 5), 1203);
    EXPECT_EQ(Dynamics(1203)->GetDspUnit().slot, 0);
    EXPECT_EQ(Dynamics(1201)->GetDspUnit().slot, 1);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 4 + otherEQUnits);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 3 + otherDynamicsUnits);
}

TEST_F(DspUnits, SingleFreeSlotsAreTakenBandByBand)
{
    EnableOnly(NetworkInputs(21), {});
    mixer.AllocateEQs(true);
    mixer.ReleaseEQ({40, -1, -1, -1}, {5, -1, -1, -1});
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 20) << "83 used slotIndexes";
    mixer.ReleaseEQ({-1, 41, -1, -1}, {-1, 2, -1, -1});
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 20) << "82 used slotIndexes";

    EQ(1500)->SetEnabled(true);
    mixer.AllocateEQs(false);
    EXPECT_EQ(EQ(1500)->GetDspUnit().moduleIds, (Units{40, 41, -1, -1}));
    EXPECT_EQ(EQ(1500)->GetDspUnit().slotIndexes, (Units{5, 2, -1, -1}));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 21);
}

TEST_F(DspUnits, ReleasesIgnoreForeignPairs)
{
    EnableOnly({1200}, {1200});
    mixer.AllocateEQs(true);
    mixer.AllocateDynamics(true);
    mixer.ReleaseDynamics(70, 48);
    mixer.ReleaseDynamics(71, 0);
    mixer.ReleaseDynamics(-1, -1);
    mixer.ReleaseDynamics(70, -1);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 1 + otherDynamicsUnits);
    mixer.ReleaseEQ({39, 43, 40, -1}, {0, 0, 28, 0});
    mixer.ReleaseEQ({-2147483647 - 1, 2147483647, 40, 40}, {0, 0, -1, -2147483647 - 1});
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 1 + otherEQUnits);
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40, 0), 1200);

    mixer.ReleaseDynamics(70, 0);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), otherDynamicsUnits);
    mixer.ReleaseEQ({40, 40, 40, 40}, {3, 2, 1, 0});
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40, 0), -1);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), otherEQUnits);
    // Out of range asks name no slot.
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(43, 0), -1);
    EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(40, 28), -1);
    EXPECT_EQ(mixer.GetDspUnits().GetDynamicsSlotTag(48), -1);
    EXPECT_EQ(mixer.GetDspUnits().GetDynamicsSlotTag(-1), -1);
}

TEST_F(DspUnits, ReleaseAllReturnsEveryUnitDisabledOrNot)
{
    mixer.AllocateEQs(true);
    mixer.AllocateDynamics(true);
    // Switched off without giving its units back.
    EQ(1001)->SetEnabled(false);
    Dynamics(1001)->SetEnabled(false);
    mixer.ReleaseAllEQs();
    mixer.ReleaseAllDynamics();
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 0);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 0);
    for (int id : {1000, 1001, 1003}) {
        EXPECT_FALSE(EQ(id)->GetDspUnit().HasBand(0)) << id;
        EXPECT_FALSE(Dynamics(id)->GetDspUnit().IsSet()) << id;
    }
    // Reallocation starts from nothing: 1001 is skipped now.
    mixer.AllocateEQs(true);
    EXPECT_EQ(EQ(1002)->GetDspUnit().slotIndexes, (Units{4, 5, 6, 7}));
}

TEST_F(DspUnits, CrossoverTakesTheSlotsAfterTheEQs)
{
    struct Case {
        int mode;
        bool bCrossover;
        int units;  // EQ units handed out before the crossover
        bool bResult;
        bool bReserved;
    };
    const Case cases[] = {
        {2, true, 20, true, true},   {3, true, 20, true, true},    {2, true, 21, false, false},
        {0, true, 20, true, false},  {1, true, 20, true, false},   {2, false, 20, true, false},
        {3, true, otherEQUnits, true, true},
    };
    for (const Case& c : cases) {
        EnableOnly(NetworkInputs(c.units - otherEQUnits), {});
        mixer.SetMixAltMode(c.mode);
        mixer.SetMixAltCrossover(c.bCrossover);
        EXPECT_EQ(mixer.AllocateEQs(true), c.bResult) << c.mode << " " << c.units;
        const auto& modules = mixer.GetDspUnits().GetCrossoverModules();
        const auto& slotIndexes = mixer.GetDspUnits().GetCrossoverSlots();
        if (c.bReserved) {
            const int first = 4 * c.units;
            const int module = 40 + first / 28;
            EXPECT_EQ(modules, (Units{module, module, module, module})) << c.mode << " " << c.units;
            EXPECT_EQ(slotIndexes, (Units{first % 28, first % 28 + 1, first % 28 + 2, first % 28 + 3}));
            for (int band = 0; band < 4; ++band)
                EXPECT_EQ(mixer.GetDspUnits().GetEQSlotTag(module, first % 28 + band), 10000 + band);
            EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), c.units + 1);
        } else {
            EXPECT_EQ(modules, (Units{-1, -1, -1, -1})) << c.mode << " " << c.units;
            EXPECT_EQ(slotIndexes, (Units{-1, -1, -1, -1}));
            EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), c.units);
        }
    }
}

TEST_F(DspUnits, CrossoverStaysThroughIncrementalAllocationAndGoesWithReleaseAll)
{
    EnableOnly({1200}, {});
    mixer.SetMixAltMode(2);
    mixer.SetMixAltCrossover(true);
    mixer.AllocateEQs(true);
    EQ(1201)->SetEnabled(true);
    mixer.AllocateEQs(false);
    const int crossover = 4 + 4 * otherEQUnits;
    EXPECT_EQ(mixer.GetDspUnits().GetCrossoverSlots(), (Units{crossover, crossover + 1, crossover + 2, crossover + 3}));
    const int next = crossover + 4;
    EXPECT_EQ(EQ(1201)->GetDspUnit().slotIndexes, (Units{next, next + 1, next + 2, next + 3}));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 3 + otherEQUnits);

    mixer.ReleaseCrossoverEQ();
    EXPECT_EQ(mixer.GetDspUnits().GetCrossoverModules(), (Units{-1, -1, -1, -1}));
    mixer.AllocateEQs(true);
    mixer.ReleaseAllEQs();
    EXPECT_EQ(mixer.GetDspUnits().GetCrossoverSlots(), (Units{-1, -1, -1, -1}));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 0);
}

TEST_F(DspUnits, ClearReturnsTheUnits)
{
    mixer.AllocateEQs(true);
    mixer.AllocateDynamics(true);
    const std::shared_ptr<mixer::CInputEQ> eq = EQ(1000);
    mixer.Clear();
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 0);
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedDynamicsCount(), 0);
    EXPECT_FALSE(eq->GetDspUnit().HasBand(0));
    // Nothing to serve without inputs.
    EXPECT_TRUE(mixer.AllocateEQs(true));
    EXPECT_TRUE(mixer.AllocateDynamics(false));
    EXPECT_EQ(mixer.GetDspUnits().GetAllocatedEQCount(), 0);
}

} // namespace
