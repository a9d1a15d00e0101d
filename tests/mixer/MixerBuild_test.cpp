#include "mixer/CBus.h"
#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CGroups.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/COutputs.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CMixer;
using quarna_test::MixerJson;
using quarna_test::NewMixer;
using testing::ElementsAreArray;

using Units = std::array<std::int32_t, 4>;

// The strip ids of the default mixer in the order the strips are built.
std::vector<std::int32_t> DefaultStripOrder()
{
    std::vector<std::int32_t> ids;
    for (int id = 0; id <= 17; ++id)
        ids.push_back(id);
    for (int id = 100; id <= 111; ++id)
        ids.push_back(id);
    for (int id : {998, 999, 1000, 1001, 1002, 1003})
        ids.push_back(id);
    for (int id = 1500; id <= 1547; ++id)
        ids.push_back(id);
    for (int id = 1200; id <= 1247; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<std::int32_t> StripIds(const CMixer& m)
{
    std::vector<std::int32_t> ids;
    for (const auto& strip : m.GetStrips()->GetElements())
        ids.push_back(strip->GetId());
    return ids;
}

TEST(MixerBuild, DefaultMixerHasItsElementsInOrder)
{
    const auto under = NewMixer();
    const CMixer& m = *under.mixer;
    ASSERT_TRUE(m.GetStrips());
    ASSERT_TRUE(m.GetBusses());
    EXPECT_EQ(m.GetOutputs()->GetCount(), 32u);
    EXPECT_EQ(m.GetBusses()->GetCount(), 12u);
    EXPECT_EQ(m.GetInputs()->GetCount(), 132u);
    EXPECT_EQ(m.GetGroups()->GetCount(), 8u);
    EXPECT_THAT(StripIds(m), ElementsAreArray(DefaultStripOrder()));
    for (const auto& strip : m.GetStrips()->GetElements()) {
        ASSERT_TRUE(strip->GetSends()) << strip->GetId();
        ASSERT_EQ(strip->GetSends()->GetCount(), 12u) << strip->GetId();
        EXPECT_EQ(strip->GetInput(), m.GetInputs()->Find(strip->GetId()));
        for (int bus = 0; bus < 12; ++bus)
            EXPECT_EQ(strip->GetSends()->GetAt(static_cast<std::size_t>(bus))->GetBus(), m.GetBusses()->Find(bus));
    }
    const int blocks[] = {0, 18, 30, 32, 34, 36, 84};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(m.GetStripBlock(index), blocks[index]) << index;

    // The physical list: the analog, peered and AES67 strips, in strips order.
    std::vector<std::int32_t> physical;
    for (const auto& strip : m.GetStrips()->GetPhysicalStrips())
        physical.push_back(strip->GetId());
    const std::vector<std::int32_t> all = DefaultStripOrder();
    EXPECT_THAT(physical, ElementsAreArray(all.begin() + 32, all.end()));

    // Only the analog inputs and busses 0 and 8 start with processing on.
    for (const auto& input : m.GetInputs()->GetElements()) {
        const bool bAnalog = input->GetId() >= 1000 && input->GetId() <= 1003;
        EXPECT_EQ(input->GetEQ()->IsEnabled(), bAnalog) << input->GetId();
        EXPECT_EQ(input->GetDynamics()->IsEnabled(), bAnalog) << input->GetId();
    }
    for (const auto& bus : m.GetBusses()->GetElements()) {
        EXPECT_EQ(bus->GetEQ()->IsEnabled(), bus->GetId() == 0) << bus->GetId();
        EXPECT_EQ(bus->GetDynamics()->IsEnabled(), bus->GetId() == 0 || bus->GetId() == 8) << bus->GetId();
    }
}

TEST(MixerBuild, StripTypesAndNamesFollowTheInputs)
{
    const auto under = NewMixer();
    struct Case {
        std::int32_t id;
        std::int32_t type;
        const char* name;
    };
    const Case cases[] = {
        {0, mixer::EST_mix_return, "MIX-L"},      {3, mixer::EST_mix_return, "MIX-R"},
        {4, mixer::EST_cue_return, "CUE1-L"},     {13, mixer::EST_cue_return, "CUE5-R"},
        {14, mixer::EST_effect_return, "REV-L"},  {17, mixer::EST_effect_return, "DYN-R"},
        {100, mixer::EST_playback, "DAW-L"},      {103, mixer::EST_playback, "AUX1-R"},
        {111, mixer::EST_playback, "AUX5-R"},     {998, mixer::EST_talk, "TALK"},
        {999, mixer::EST_remote_talk, "R-TALK"},  {1000, mixer::EST_physical, "MIC 1"},
        {1001, mixer::EST_physical, "MIC 2"},     {1003, mixer::EST_physical, "LINE 2"},
        {1500, mixer::EST_physical, ""},          {1547, mixer::EST_physical, ""},
        {1200, mixer::EST_physical, "AES67-1"},   {1247, mixer::EST_physical, "AES67-48"},
    };
    for (const Case& c : cases) {
        const auto strip = under.mixer->GetStrips()->Find(c.id);
        ASSERT_TRUE(strip) << c.id;
        EXPECT_EQ(strip->GetType(), c.type) << c.id;
        EXPECT_EQ(strip->GetName(), c.name) << c.id;
    }
    // The network inputs wait for their peer or stream.
    EXPECT_EQ(under.mixer->GetInputs()->Find(1500)->GetIdentity().GetConnectionState(), 0);
    EXPECT_EQ(under.mixer->GetInputs()->Find(1247)->GetIdentity().GetConnectionState(), 0);
}

TEST(MixerBuild, SendDefaultsByStripAndBusType)
{
    const auto under = NewMixer();
    // Busses: 0 monitor, 3 cue (number by type 1), 7 effect, 10 insert.
    struct Case {
        std::int32_t strip;
        std::int32_t bus;
        bool bEnabled;
        bool bVisible;
        float gainDb;
        float pan;
        bool bSoloSafe;
    };
    const float off = mixer::kOffGainDb;
    const Case cases[] = {
        // DAW and AUX1 play on both monitor busses, AUX n + 1 on cue bus n + 1.
        {103, 0, true, true, 0.0f, 1.0f, false},
        {103, 1, true, true, 0.0f, 1.0f, false},
        {103, 3, true, false, off, 1.0f, false},
        {104, 0, true, false, off, -1.0f, false},
        {104, 1, true, false, off, -1.0f, false},
        {104, 3, true, true, 0.0f, -1.0f, false},
        {105, 3, true, true, 0.0f, 1.0f, false},
        {106, 3, true, false, off, -1.0f, false},
        {100, 2, true, false, off, -1.0f, false},
        {100, 7, false, false, off, -1.0f, false},
        // Talk: solo safe everywhere; hidden on monitors while talks_shown is off.
        {998, 0, true, false, 0.0f, 0.0f, true},
        {998, 1, true, false, 0.0f, 0.0f, true},
        {998, 2, true, false, 0.0f, 0.0f, true},
        {998, 7, false, false, off, 0.0f, true},
        {998, 10, false, false, off, 0.0f, true},
        {999, 0, true, false, 0.0f, 0.0f, true},
        {999, 9, false, false, off, 0.0f, true},
        // Returns.
        {14, 0, true, true, off, -1.0f, false},
        {15, 3, true, true, off, 1.0f, false},
        {14, 7, false, false, off, -1.0f, false},
        {0, 0, true, false, 0.0f, -1.0f, false},
        {4, 0, true, false, 0.0f, -1.0f, false},
        {4, 2, true, false, 0.0f, -1.0f, false},
        // Physical inputs reach every bus, the effects and sends at the floor.
        {1000, 0, true, true, 0.0f, 0.0f, false},
        {1000, 3, true, true, 0.0f, 0.0f, false},
        {1000, 7, true, true, off, 0.0f, false},
        {1500, 10, true, true, off, 0.0f, false},
        {1247, 1, true, true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        const auto strip = under.mixer->GetStrips()->Find(c.strip);
        ASSERT_TRUE(strip) << c.strip;
        const auto send = strip->GetSends()->Find(c.bus);
        ASSERT_TRUE(send) << c.strip << "/" << c.bus;
        EXPECT_EQ(send->IsEnabled(), c.bEnabled) << c.strip << "/" << c.bus;
        EXPECT_EQ(send->IsVisible(), c.bVisible) << c.strip << "/" << c.bus;
        EXPECT_EQ(send->GetGain(), c.gainDb) << c.strip << "/" << c.bus;
        EXPECT_EQ(send->GetPan(), c.pan) << c.strip << "/" << c.bus;
        EXPECT_EQ(send->GetSoloSafe(), c.bSoloSafe) << c.strip << "/" << c.bus;
    }
}

TEST(MixerBuild, ReallocationOfTheDefaultMixer)
{
    const auto under = NewMixer();
    CMixer& m = *under.mixer;
    EXPECT_TRUE(m.AllocateEQs(true));
    EXPECT_TRUE(m.AllocateDynamics(true));
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 6);
    EXPECT_EQ(m.GetDspUnits().GetAllocatedDynamicsCount(), 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.GetInputs()->Find(1000 + i)->GetDynamics()->GetDspUnit().slot, i);
        EXPECT_EQ(m.GetInputs()->Find(1000 + i)->GetEQ()->GetDspUnit().slotIndexes[0], 4 * i);
    }
    const auto bus0 = m.GetBusses()->Find(0);
    const auto bus8 = m.GetBusses()->Find(8);
    EXPECT_EQ(bus0->GetDynamics()->GetDspUnit(0).slot, 4);
    EXPECT_EQ(bus0->GetDynamics()->GetDspUnit(1).slot, 5);
    EXPECT_EQ(bus8->GetDynamics()->GetDspUnit(0).slot, 6);
    EXPECT_EQ(bus8->GetDynamics()->GetDspUnit(1).slot, 7);
    EXPECT_EQ(bus0->GetEQ()->GetDspUnit(0).slotIndexes, (Units{16, 17, 18, 19}));
    EXPECT_EQ(bus0->GetEQ()->GetDspUnit(1).slotIndexes, (Units{20, 21, 22, 23}));
    EXPECT_EQ(bus0->GetEQ()->GetDspUnit(1).moduleIds, (Units{40, 40, 40, 40}));
    EXPECT_EQ(m.GetDspUnits().GetEQSlotTag(40, 23), 1);
    EXPECT_EQ(m.GetDspUnits().GetDynamicsSlotTag(7), 17);
}

TEST(MixerBuild, InitAgainReturnsTheUnitsAndBuildsTheSame)
{
    const auto under = NewMixer();
    CMixer& m = *under.mixer;
    m.AllocateEQs(true);
    m.AllocateDynamics(true);
    const std::string built = MixerJson(m, true);

    EXPECT_TRUE(m.Init());
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), 0) << "the old elements gave their units back";
    EXPECT_EQ(m.GetDspUnits().GetAllocatedDynamicsCount(), 0);
    EXPECT_THAT(StripIds(m), ElementsAreArray(DefaultStripOrder()));
    EXPECT_EQ(m.GetStrips()->GetPhysicalStrips().size(), 100u);
    EXPECT_EQ(m.GetStripBlock(6), 84);
    EXPECT_TRUE(m.AllocateEQs(true));
    EXPECT_TRUE(m.AllocateDynamics(true));
    EXPECT_EQ(MixerJson(m, true), built);
}

TEST(MixerBuild, ClearLeavesOnlyTheSettings)
{
    const auto under = NewMixer();
    under.mixer->Clear();
    EXPECT_EQ(under.mixer->GetStrips(), nullptr);
    EXPECT_EQ(under.mixer->GetBusses(), nullptr);
    EXPECT_THAT(quarna_test::MemberNames(MixerJson(*under.mixer, true)), testing::ElementsAre("id", "settings"));
    EXPECT_THAT(quarna_test::MemberNames(MixerJson(*under.mixer, false)),
                testing::ElementsAre("id", "settings", "dsp_ressources"));
}

TEST(MixerBuild, ClearLetsEveryElementGo)
{
    std::weak_ptr<CMixer> weakMixer;
    std::weak_ptr<mixer::CStrip> strip;
    std::weak_ptr<mixer::CSend> send;
    std::weak_ptr<mixer::CBus> bus;
    std::weak_ptr<mixer::CBusEQ> busEQ;
    std::weak_ptr<mixer::CInput> input;
    {
        auto under = NewMixer();
        weakMixer = under.mixer;
        strip = under.mixer->GetStrips()->Find(103);
        send = under.mixer->GetStrips()->Find(1000)->GetSends()->Find(3);
        bus = under.mixer->GetBusses()->Find(0);
        busEQ = under.mixer->GetBusses()->Find(0)->GetEQ();
        input = under.mixer->GetInputs()->Find(1500);
        under.mixer->AllocateEQs(true);
        under.mixer->Clear();
        EXPECT_TRUE(strip.expired());
        EXPECT_TRUE(send.expired());
        EXPECT_TRUE(bus.expired());
        EXPECT_TRUE(busEQ.expired());
        EXPECT_TRUE(input.expired());
        EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), 0);
        EXPECT_FALSE(weakMixer.expired()) << "the test still holds it";
    }
    EXPECT_TRUE(weakMixer.expired());
}

} // namespace
