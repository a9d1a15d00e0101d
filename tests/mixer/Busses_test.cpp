#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusReverb.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CMixer.h"
#include "mixer/COutputs.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CBusses;
using mixer::CChangeSet;
using mixer::CMixer;
using quarna_test::MemberNames;
using quarna_test::NewMixer;
using quarna_test::SetTexts;
using Ids = CChangeSet::IdList;

const std::string kBussesPath = std::string(quarna_test::kMixerPath) + ".busses";

std::string BusJson(const CBus& bus, bool bStorage)
{
    JsonDocument document;
    document.SetObject();
    bus.ToJson(bStorage, document, document.GetAllocator());
    return JsonToString(document);
}

template <typename Write>
std::string PartialJson(Write write)
{
    JsonDocument document;
    document.SetObject();
    write(document, document.GetAllocator());
    return JsonToString(document);
}

struct SDefaultBus {
    int id;
    int type;
    int numberByType;
    const char* name;
    const char* color;
    int masterGainTenths;
    bool bPanLinked;
    int leftReturn;
    int rightReturn;
};

const SDefaultBus kDefaultBusses[] = {
    {0, 1, 0, "MIXER", "#000000", -200, false, 0, 1},
    {1, 1, 1, "MIXER-ALT", "#000000", -200, false, 2, 3},
    {2, 2, 0, "CUE1", "#000000", -200, true, 4, 5},
    {3, 2, 1, "CUE2", "#000000", -200, true, 6, 7},
    {4, 2, 2, "CUE3", "#000000", -200, true, 8, 9},
    {5, 2, 3, "CUE4", "#000000", -200, true, 10, 11},
    {6, 2, 4, "CUE5", "#000000", -200, true, 12, 13},
    {7, 3, 0, "REVERB", "#5a61f2", 0, true, 14, 15},
    {8, 3, 1, "DYNAMICS", "#ffc90e", 0, true, 16, 17},
    {9, 4, 0, "SEND1", "#000000", 0, true, -1, -1},
    {10, 4, 1, "SEND2", "#000000", 0, true, -1, -1},
    {11, 4, 2, "SEND3", "#000000", 0, true, -1, -1},
};

TEST(Busses, InitCreatesTheTwelveDefaultBusses)
{
    const auto under = NewMixer();
    const std::shared_ptr<CBusses> busses = under.mixer->GetBusses();
    ASSERT_TRUE(busses);
    EXPECT_EQ(busses->GetPath(), kBussesPath);
    ASSERT_EQ(busses->GetCount(), 12u);
    for (const SDefaultBus& expected : kDefaultBusses) {
        SCOPED_TRACE(expected.id);
        const std::shared_ptr<CBus> bus = busses->GetAt(static_cast<std::size_t>(expected.id));
        ASSERT_TRUE(bus);
        EXPECT_EQ(bus->GetId(), expected.id);
        EXPECT_EQ(bus->GetPath(), kBussesPath + "[?(@.id==" + std::to_string(expected.id) + ")][0]");
        EXPECT_EQ(bus->GetType(), expected.type);
        EXPECT_EQ(bus->GetNumberByType(), expected.numberByType);
        EXPECT_EQ(bus->GetPathIndex(), expected.id);
        EXPECT_EQ(bus->GetMatrixColumn(), 2 * expected.id);
        EXPECT_EQ(bus->GetChannelCount(), 2);
        EXPECT_EQ(bus->GetLeftReturnInputId(), expected.leftReturn);
        EXPECT_EQ(bus->GetRightReturnInputId(), expected.rightReturn);
        EXPECT_EQ(bus->GetName(), expected.name);
        EXPECT_EQ(bus->GetDefaultName(), expected.name);
        EXPECT_EQ(bus->GetColor().ToString(false), expected.color);
        EXPECT_EQ(bus->GetColor().GetAlpha(), 255);
        EXPECT_EQ(mixer::DbToTenths(bus->GetMasterGain()), expected.masterGainTenths);
        EXPECT_EQ(bus->GetPanLink() != -1, expected.bPanLinked);
        EXPECT_TRUE(bus->IsEnabled());
        EXPECT_FALSE(bus->GetMute());
        EXPECT_EQ(bus->GetMixer(), under.mixer);
        ASSERT_TRUE(bus->GetEQ());
        ASSERT_TRUE(bus->GetDynamics());
        EXPECT_EQ(bus->GetEQ()->GetPath(), bus->GetPath() + ".eq");
        EXPECT_EQ(bus->GetDynamics()->GetPath(), bus->GetPath() + ".dynamics");
        EXPECT_EQ(bus->GetEQ()->GetId(), expected.id);
        EXPECT_EQ(bus->GetEQ()->IsEnabled(), expected.id == 0);
        EXPECT_EQ(bus->GetDynamics()->IsEnabled(), expected.id == 0 || expected.id == 8);
        EXPECT_EQ(bus->GetReverb() != nullptr, expected.id == 7);
        EXPECT_EQ(bus->GetEQ()->GetBus(), bus);
    }
    EXPECT_EQ(busses->Find(7)->GetReverb()->GetPath(), busses->Find(7)->GetPath() + ".reverb");
    EXPECT_TRUE(under.engine->Link().Sets().size() == 2u) << "Init writes only the reverb module's set-up";
}

TEST(Busses, AddRefusesBadIdsAndTypes)
{
    const auto under = NewMixer();
    CBusses& busses = *under.mixer->GetBusses();
    struct SCase {
        int id;
        int type;
        const char* trace;
    };
    const SCase cases[] = {
        {-1, 1, "Invalid ID\n"},
        {3, 2, "ID already present\n"},
        {12, 0, "Wrong bus type\n"},
        {12, 5, "Wrong bus type\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.trace);
        CChangeSet changes;
        quarna_test::StdoutCapture capture;
        EXPECT_EQ(busses.Add(c.id, c.type, 12, 0, 24, -1, -1, changes), nullptr);
        EXPECT_THAT(capture.Text(), HasSubstr(c.trace));
        EXPECT_TRUE(changes.IsEmpty());
        EXPECT_EQ(busses.GetCount(), 12u);
    }
}

TEST(Busses, AddAndRemoveAllRecord)
{
    const auto under = NewMixer(false);
    CBusses busses(kBussesPath, under.mixer);
    CChangeSet changes;
    ASSERT_TRUE(busses.Add(4, 2, 4, 2, 8, 8, 9, changes));
    ASSERT_TRUE(busses.Add(9, 4, 9, 0, 18, -1, -1, changes));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_busses_changed), (Ids{4294967295u}));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_bus_added), (Ids{4, 9}));
    EXPECT_EQ(busses.Find(4)->GetName(), "CUE3");

    CChangeSet removal;
    EXPECT_TRUE(busses.RemoveAll(removal));
    EXPECT_EQ(removal.GetChanged(mixer::EMCK_bus_removed), (Ids{4, 9}));
    EXPECT_EQ(removal.GetChanged(mixer::EMCK_busses_changed), (Ids{1}));
    CChangeSet again;
    EXPECT_FALSE(busses.RemoveAll(again));
    EXPECT_EQ(again.GetChanged(mixer::EMCK_busses_changed), (Ids{0}));
}

TEST(Busses, RemovingABusReturnsItsUnitsAndOutputs)
{
    const auto under = NewMixer();
    CMixer& m = *under.mixer;
    const std::shared_ptr<CBus> bus = m.GetBusses()->Find(0);
    bus->SetLeftOutput(m.GetOutputs()->Find(0));
    m.AllocateEQs(true);
    m.AllocateDynamics(true);
    const int eqs = m.GetDspUnits().GetAllocatedEQCount();
    const int dynamics = m.GetDspUnits().GetAllocatedDynamicsCount();
    ASSERT_GE(eqs, 2);
    ASSERT_GE(dynamics, 4);
    const std::shared_ptr<mixer::CBusEQ> eq = bus->GetEQ();
    m.GetBusses()->Clear();
    EXPECT_EQ(m.GetDspUnits().GetAllocatedEQCount(), eqs - 2) << "bus 0's two EQ units";
    EXPECT_EQ(m.GetDspUnits().GetAllocatedDynamicsCount(), dynamics - 4) << "bus 0's and bus 8's dynamics";
    EXPECT_FALSE(eq->GetDspUnit(0).HasBand(0));
    EXPECT_EQ(bus->GetLeftOutput(), nullptr);
    EXPECT_EQ(bus->GetEQ(), nullptr);
}

TEST(Busses, JsonMembersPerKindAndForm)
{
    const auto under = NewMixer();
    const CBusses& busses = *under.mixer->GetBusses();
    struct SCase {
        int id;
        bool bStorage;
        std::vector<std::string> members;
    };
    const std::vector<std::string> common = {"id", "eq", "dynamics", "type", "number_by_type", "enabled", "name",
                                             "color", "left_output_id", "right_output_id", "master_gain", "mute"};
    auto with = [&common](bool bReverb, std::vector<std::string> tail) {
        std::vector<std::string> members = common;
        if (bReverb)
            members.insert(members.begin() + 3, "reverb");
        members.insert(members.end(), tail.begin(), tail.end());
        return members;
    };
    const SCase cases[] = {
        {0, false, with(false, {"has_solo", "reset", "ref", "dim", "downmix", "cue_to_monitoring", "muted_daws_shown",
                                "cues_shown", "talks_shown"})},
        {0, true, with(false, {"dim", "downmix", "muted_daws_shown", "cues_shown", "talks_shown"})},
        {2, false,
         with(false, {"has_solo", "reset", "ref", "talking_to_cue", "monitoring_to_cue", "muted_daws_shown",
                      "pan_linked"})},
        {2, true, with(false, {"muted_daws_shown", "pan_linked"})},
        {7, false, with(true, {"has_solo", "reset", "pan_linked"})},
        {7, true, with(true, {"pan_linked"})},
        {11, false, with(false, {"has_solo", "reset", "pan_linked"})},
        {11, true, with(false, {"pan_linked"})},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.bStorage ? " storage" : " full"));
        EXPECT_THAT(MemberNames(BusJson(*busses.Find(c.id), c.bStorage)), ElementsAreArray(c.members));
    }
}

TEST(Busses, JsonOfTheDefaultBusses)
{
    const auto under = NewMixer();
    const CBusses& busses = *under.mixer->GetBusses();
    const std::string disabledDynamics =
        R"("dynamics":{"id":2,"enabled":false,"remote":false,"dynamics_sidechain":-1,"dynamics_bands":[]})";
    EXPECT_EQ(BusJson(*busses.Find(2), false),
              R"({"id":2,"eq":{"id":2,"enabled":false,"remote":false,"eq_bands":[]},)" + disabledDynamics +
                  R"(,"type":2,"number_by_type":0,"enabled":true,"name":"CUE1","color":"#000000",)"
                  R"("left_output_id":-1,"right_output_id":-1,"master_gain":-200,"mute":false,"has_solo":false,)"
                  R"("reset":false,"ref":true,"talking_to_cue":false,"monitoring_to_cue":false,)"
                  R"("muted_daws_shown":false,"pan_linked":true})");
    const std::string reverb = BusJson(*busses.Find(7), true);
    EXPECT_THAT(reverb, HasSubstr(R"("reverb":{"id":7,"enabled":true,"reverb_params":{"decay":50,"diffusion":80,)"
                                  R"("size":50,"pre_delay":20,"low_cut":200,"high_cut":6000}})"));
    const std::string monitor = BusJson(*busses.Find(0), false);
    EXPECT_THAT(monitor, HasSubstr(R"("eq":{"id":0,"enabled":true,"remote":false,"eq_bands":[{"gain":0,"freq":63,)"));
    EXPECT_THAT(monitor, HasSubstr(R"("ref":true,"dim":false,"downmix":false,"cue_to_monitoring":-1,)"));
}

TEST(Busses, MasterGainTruncatesAndRefFollowsTheReference)
{
    const auto under = NewMixer();
    const CBusses& busses = *under.mixer->GetBusses();
    const std::shared_ptr<CBus> cue = busses.Find(3);
    cue->SetMasterGain(-0.05f, false);
    EXPECT_THAT(BusJson(*cue, false), HasSubstr(R"("master_gain":0,"mute":false,"has_solo":false,"reset":false,)"
                                                R"("ref":false)"));
    cue->SetRefGain(false);
    EXPECT_EQ(cue->GetMasterGain(), -20.0f);
    EXPECT_THAT(BusJson(*cue, false), HasSubstr(R"("master_gain":-200,)"));

    const std::shared_ptr<CBus> reverb = busses.Find(7);
    reverb->SetMasterGain(-6.0f, false);
    reverb->SetRefGain(false);
    EXPECT_EQ(reverb->GetMasterGain(), -6.0f) << "an effect bus has no reference";

    const std::shared_ptr<CBus> monitor = busses.Find(1);
    monitor->SetMasterGain(-10.0f, false);
    EXPECT_THAT(BusJson(*monitor, false), HasSubstr(R"("ref":false)"));
    monitor->SetRefGain(false);
    EXPECT_EQ(monitor->GetMasterGain(), under.mixer->GetSettings().refLevel);
    EXPECT_THAT(BusJson(*monitor, false), HasSubstr(R"("ref":true)"));
}

TEST(Busses, KindsKeepOnlyTheirOwnStates)
{
    const auto under = NewMixer();
    const CBusses& busses = *under.mixer->GetBusses();
    for (const std::shared_ptr<CBus>& bus : busses.GetElements()) {
        bus->SetTalkingToCue(true, false, false);
        bus->SetMonitoringToCue(true, false);
        bus->SetCueToMonitoring(4, false);
        bus->SetDim(true, false);
        bus->SetDownmix(true, false);
    }
    for (const std::shared_ptr<CBus>& bus : busses.GetElements()) {
        SCOPED_TRACE(bus->GetId());
        const bool bMonitor = bus->GetType() == mixer::EBT_monitor;
        const bool bCue = bus->GetType() == mixer::EBT_cue;
        EXPECT_EQ(bus->GetTalkingToCue(), bCue);
        EXPECT_EQ(bus->GetMonitoringToCue(), bCue);
        EXPECT_EQ(bus->HasCueToMonitoring(), bMonitor);
        EXPECT_EQ(bus->IsCueToMonitoring(4), bMonitor);
        EXPECT_FALSE(bus->IsCueToMonitoring(3));
        EXPECT_EQ(bus->GetCueToMonitoring(), bMonitor ? 4 : -1);
        EXPECT_EQ(bus->GetDim(), bMonitor);
        EXPECT_EQ(bus->GetDownmix(), bMonitor);
    }
    EXPECT_TRUE(under.engine->Link().Sets().size() == 2u) << "nothing written without bSend";
}

TEST(Busses, PartialJsonForms)
{
    const auto under = NewMixer();
    CMixer& m = *under.mixer;
    const CBusses& busses = *m.GetBusses();
    busses.Find(0)->SetCueToMonitoring(5, false);
    busses.Find(4)->SetTalkingToCue(true, false, false);
    busses.Find(4)->SetLeftOutput(m.GetOutputs()->Find(6));
    busses.Find(4)->SetRightOutput(m.GetOutputs()->Find(7));
    struct SCase {
        int id;
        const char* cueFlags;
    };
    const SCase cases[] = {
        {0, R"({"cue_to_monitoring":5})"},
        {4, R"({"talking_to_cue":true,"monitoring_to_cue":false})"},
        {7, "{}"},
        {10, "{}"},
    };
    for (const SCase& c : cases) {
        const CBus& bus = *busses.Find(c.id);
        EXPECT_EQ(PartialJson([&bus](JsonValue& o, MemoryPoolAllocator& a) { bus.CueFlagsToJson(o, a); }), c.cueFlags)
            << c.id;
    }
    const CBus& cue = *busses.Find(4);
    EXPECT_EQ(PartialJson([&cue](JsonValue& o, MemoryPoolAllocator& a) { cue.OutputsToJson(o, a); }),
              R"({"left_output_id":6,"right_output_id":7})");
    EXPECT_EQ(PartialJson([&cue](JsonValue& o, MemoryPoolAllocator& a) { cue.HasSoloToJson(o, a); }),
              R"({"has_solo":false})");
    busses.Find(4)->SetLeftOutput(nullptr);
    EXPECT_EQ(PartialJson([&cue](JsonValue& o, MemoryPoolAllocator& a) { cue.OutputsToJson(o, a); }),
              R"({"left_output_id":-1,"right_output_id":7})");
}

TEST(Busses, MixAltModeNamesTheMonitorBusses)
{
    const auto under = NewMixer();
    CMixer& m = *under.mixer;
    struct SCase {
        int mode;
        const char* main;
        const char* alternate;
    };
    const SCase cases[] = {
        {1, "MIX-A", "MIX-B"}, {2, "MIXER", "SUB.1"}, {3, "MIXER", "SUB.2"}, {4, "", ""},
        {-1, "", ""}, {0, "MIXER", "MIXER-ALT"},
    };
    for (const SCase& c : cases) {
        m.SetMixAltMode(c.mode);
        EXPECT_EQ(m.GetSettings().mixAltMode, c.mode);
        EXPECT_EQ(m.GetBusses()->Find(0)->GetName(), c.main) << c.mode;
        EXPECT_EQ(m.GetBusses()->Find(1)->GetName(), c.alternate) << c.mode;
        EXPECT_EQ(m.GetBusses()->Find(1)->GetDefaultName(), c.alternate) << c.mode;
    }
}

const std::string kTalkbackUncut =
    R"({"path":"$._modules[?(@.id==158)][0].custom.ins.channels[0]","value":{"cut":false}})";

std::vector<std::string> NodeModules(const std::vector<std::string>& sets)
{
    std::vector<std::string> modules;
    for (const std::string& text : sets) {
        const auto at = text.find("[?(@.id==");
        const auto end = text.find(')', at);
        const std::string module = text.substr(at + 9, end - at - 9);
        modules.push_back(text.find(".nodes!") != std::string::npos ? module : "talk " + module);
    }
    return modules;
}

TEST(Busses, TalkingToCueOpensTheTalkMicrophone)
{
    struct SCase {
        bool bTalk;
        bool bSend;
        bool bUncut;
        std::vector<std::string> writes;
    };
    const SCase cases[] = {
        {true, true, true, {"51", "54", "talk 158"}},
        {true, false, true, {"talk 158"}},
        {true, false, false, {}},
        {false, true, true, {"51", "54"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bTalk) + std::to_string(c.bSend) + std::to_string(c.bUncut));
        const auto under = NewMixer();
        under.engine->Link().ClearRecords();
        const std::shared_ptr<CBus> cue = under.mixer->GetBusses()->Find(5);
        cue->SetTalkingToCue(c.bTalk, c.bSend, c.bUncut);
        EXPECT_EQ(cue->GetTalkingToCue(), c.bTalk);
        const std::vector<std::string> sets = SetTexts(*under.engine);
        EXPECT_EQ(NodeModules(sets), c.writes);
        if (!sets.empty() && c.bUncut && c.bTalk) {
            EXPECT_EQ(sets.back(), kTalkbackUncut);
        }
    }
}

TEST(Busses, ACueBusChangeRewritesTheMonitorBussesThatListenToIt)
{
    const auto under = NewMixer();
    const CBusses& busses = *under.mixer->GetBusses();
    busses.Find(1)->SetCueToMonitoring(3, false);
    under.engine->Link().ClearRecords();
    busses.Find(3)->SetMute(true, true);
    EXPECT_TRUE(busses.Find(3)->GetMute());
    // Bus 1 (columns 2-3) first, then bus 3 (columns 6-7); bus 0 untouched.
    const std::vector<std::string> sets = SetTexts(*under.engine);
    EXPECT_THAT(NodeModules(sets), ElementsAre("50", "53", "50", "53"));
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_THAT(sets[0], HasSubstr(R"("N0_2":)"));
    EXPECT_THAT(sets[2], HasSubstr(R"("N0_6":)"));

    under.engine->Link().ClearRecords();
    busses.Find(2)->SetMute(true, true);
    EXPECT_THAT(NodeModules(SetTexts(*under.engine)), ElementsAre("50", "53"));
    under.engine->Link().ClearRecords();
    busses.Find(1)->SetDim(true, false);
    busses.Find(8)->SetMute(true, false);
    EXPECT_TRUE(under.engine->Link().Sets().empty());
}

} // namespace
