#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CChangeSet;
using mixer::CSend;
using quarna_test::MixerUnderTest;
using quarna_test::NewMixer;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SetTexts;

const std::string kTalkbackUncut =
    R"({"path":"$._modules[?(@.id==158)][0].custom.ins.channels[0]","value":{"cut":false}})";

std::shared_ptr<CBus> Bus(const MixerUnderTest& under, int id)
{
    return under.mixer->GetBusses()->Find(id);
}

std::shared_ptr<CSend> SendOf(const MixerUnderTest& under, int stripId, int busId)
{
    const std::shared_ptr<mixer::CStrip> strip = under.mixer->GetStrips()->Find(stripId);
    return strip ? strip->GetSends()->Find(busId) : nullptr;
}

float Cell(const MixerUnderTest& under, int row, int column)
{
    return under.mixer->GetGrid()->GetGain(row, column);
}

// What each device write was: the matrix columns' first node ("N0_6"
// names column 6 of the first block) or the talkback write.
std::vector<std::string> WriteKinds(const std::vector<std::string>& sets)
{
    std::vector<std::string> kinds;
    for (const std::string& text : sets) {
        if (text == kTalkbackUncut) {
            kinds.push_back("talkback");
            continue;
        }
        const auto nodes = text.find(".nodes!");
        const auto at = text.find("[?(@.id==");
        kinds.push_back(nodes == std::string::npos ? text : "module " + text.substr(at + 9, 2));
    }
    return kinds;
}

// Talk strip 998 sits on matrix row 30; cue bus 5 on columns 10 and 11.
TEST(BusMonitoring, TalkingToCueRecomputesThenWritesNodesThenTheTalkback)
{
    struct SCase {
        bool bTalk;
        bool bSend;
        bool bUncut;
        std::vector<std::string> writes;
    };
    const SCase cases[] = {
        {true, true, true, {"module 51", "module 54", "talkback"}},
        {true, false, false, {}},
        {false, true, true, {"module 51", "module 54"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bTalk) + std::to_string(c.bSend) + std::to_string(c.bUncut));
        const auto under = NewMixer();
        // Start from the opposite state, computed, so that the call must
        // recompute the talk strip's cells.
        Bus(under, 5)->SetTalkingToCue(!c.bTalk, false, false);
        under.engine->Link().ClearRecords();

        Bus(under, 5)->SetTalkingToCue(c.bTalk, c.bSend, c.bUncut);
        EXPECT_EQ(Bus(under, 5)->GetTalkingToCue(), c.bTalk);
        EXPECT_EQ(WriteKinds(SetTexts(*under.engine)), c.writes);
        EXPECT_EQ(Cell(under, 30, 10) > 0.0f, c.bTalk) << "the talk strip passes only while talking";
        EXPECT_EQ(Cell(under, 30, 0), 0.0f) << "never on a monitor bus";
    }
}

TEST(BusMonitoring, ACueBusChangeRecomputesTheMonitorBusThatListensFirst)
{
    const auto under = NewMixer();
    // Bus 1 (columns 2-3) monitors cue bus 3, which returns on strips 6 and
    // 7 (rows 6 and 7); bus 0 monitors nothing.
    Bus(under, 1)->SetCueToMonitoring(3, false);
    const float monitoredBefore = Cell(under, 6, 2);
    const float bus0Before = Cell(under, 6, 0);
    under.engine->Link().ClearRecords();

    Bus(under, 3)->SetMasterGain(-6.0f, true);
    // The cue return is heard on bus 1 less the cue bus's master gain, so a
    // louder cue bus gives a quieter return cell.
    EXPECT_GT(monitoredBefore, 0.0f);
    EXPECT_LT(Cell(under, 6, 2), monitoredBefore);
    EXPECT_EQ(Cell(under, 6, 0), bus0Before);
    // Each bus goes out as two documents (rows 0-31, rows 32-87); node
    // "N0_2" is row 0 of column 2, bus 1's left column.
    const std::vector<std::string> sets = SetTexts(*under.engine);
    ASSERT_EQ(sets.size(), 4u) << "bus 1's documents, then bus 3's";
    EXPECT_THAT(sets[0], HasSubstr(R"("N0_2":)"));
    EXPECT_THAT(sets[2], HasSubstr(R"("N0_6":)"));
    for (const std::string& text : sets)
        EXPECT_THAT(text, testing::Not(HasSubstr(R"("N0_0":)"))) << "bus 0 untouched";

    // A mute runs through both busses in the same order.
    under.engine->Link().ClearRecords();
    Bus(under, 3)->SetMute(true, true);
    const std::vector<std::string> muted = SetTexts(*under.engine);
    ASSERT_EQ(muted.size(), 4u);
    EXPECT_THAT(muted[0], HasSubstr(R"("N0_2":)"));
    EXPECT_THAT(muted[2], HasSubstr(R"("N0_6":)"));
    EXPECT_EQ(Cell(under, 40, 6), 0.0f) << "strip 1000 (row 40) on the muted bus";
}

TEST(BusMonitoring, RefGainByKind)
{
    const auto under = NewMixer();
    const std::shared_ptr<CBus> cue = Bus(under, 4);
    cue->SetMasterGain(-6.0f, false);
    under.engine->Link().ClearRecords();
    cue->SetRefGain(true);
    EXPECT_EQ(cue->GetMasterGain(), -20.0f);
    EXPECT_EQ(SetTexts(*under.engine).size(), 2u) << "the cue bus's nodes";

    const std::shared_ptr<CBus> reverb = Bus(under, 7);
    reverb->SetMasterGain(-6.0f, false);
    under.engine->Link().ClearRecords();
    reverb->SetRefGain(true);
    EXPECT_EQ(reverb->GetMasterGain(), -6.0f);
    EXPECT_TRUE(SetTexts(*under.engine).empty());
}

// Every send to the bus first set away from any reset value.
void Disturb(const MixerUnderTest& under, int busId)
{
    for (const auto& strip : under.mixer->GetStrips()->GetElements()) {
        const std::shared_ptr<CSend> send = strip->GetSends()->Find(busId);
        send->SetGain(-30.0f, false, false);
        send->SetPan(0.25f, false, false);
        send->SetSolo(true, false, false);
        send->SetMute(true, false, false);
    }
}

struct SSendState {
    float gain;
    float pan;
    bool bSolo;
    bool bMute;
};
constexpr SSendState kUntouched = {-30.0f, 0.25f, true, true};

void ExpectSend(const MixerUnderTest& under, int stripId, int busId, const SSendState& expected)
{
    SCOPED_TRACE("strip " + std::to_string(stripId) + " bus " + std::to_string(busId));
    const std::shared_ptr<CSend> send = SendOf(under, stripId, busId);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->GetGain(), expected.gain);
    EXPECT_EQ(send->GetPan(), expected.pan);
    EXPECT_EQ(send->GetSolo(), expected.bSolo);
    EXPECT_EQ(send->GetMute(), expected.bMute);
}

TEST(BusMonitoring, ResetBySecondCueBusAndStripType)
{
    const auto under = NewMixer();
    Disturb(under, 2);
    Disturb(under, 3);
    under.engine->Link().ClearRecords();
    Bus(under, 3)->Reset(true);

    const float off = mixer::kOffGainDb;
    struct SCase {
        int stripId;
        SSendState expected;
    };
    const SCase cases[] = {
        {1002, {0.0f, 0.0f, false, false}},   // physical, single
        {1210, {0.0f, 0.0f, false, false}},   // physical AES67
        {104, {0.0f, -1.0f, false, false}},   // AUX2, the second cue bus's pair
        {105, {0.0f, 1.0f, false, false}},
        {100, {off, -1.0f, false, false}},    // another playback pair
        {103, {off, 1.0f, false, false}},
        {14, {off, -1.0f, false, false}},     // FX return
        {998, kUntouched},                    // talk
        {999, kUntouched},                    // remote talk
        {0, kUntouched},                      // mix return
        {6, kUntouched},                      // cue return
    };
    for (const SCase& c : cases)
        ExpectSend(under, c.stripId, 3, c.expected);
    ExpectSend(under, 1002, 2, kUntouched);
    EXPECT_EQ(SetTexts(*under.engine).size(), 2u) << "one write of the bus after the last strip";
}

TEST(BusMonitoring, ResetOfTheMonitorBusOpensTheFirstTwoPlaybackPairs)
{
    const auto under = NewMixer();
    Disturb(under, 0);
    Bus(under, 0)->Reset(false);
    for (int id : {100, 101, 102, 103})
        EXPECT_EQ(SendOf(under, id, 0)->GetGain(), 0.0f) << id;
    for (int id : {104, 111, 16})
        EXPECT_EQ(SendOf(under, id, 0)->GetGain(), mixer::kOffGainDb) << id;
    EXPECT_TRUE(under.engine->Link().Sets().size() == 2u) << "nothing written without bSend";
}

TEST(BusMonitoring, ResetOfAnInsertBusTouchesOnlyPhysicalInputs)
{
    const auto under = NewMixer();
    Disturb(under, 10);
    Bus(under, 10)->Reset(false);
    ExpectSend(under, 1000, 10, {mixer::kOffGainDb, 0.0f, false, false});
    ExpectSend(under, 1500, 10, {mixer::kOffGainDb, 0.0f, false, false});
    for (int id : {100, 14, 998, 4})
        ExpectSend(under, id, 10, kUntouched);
}

TEST(BusMonitoring, ResetPansALinkedPairApart)
{
    const auto under = NewMixer();
    const auto& inputs = *under.mixer->GetInputs();
    ASSERT_TRUE(mixer::CInput::Link(inputs.Find(1000), inputs.Find(1001), false));
    Disturb(under, 7);
    Bus(under, 7)->Reset(false);
    EXPECT_EQ(SendOf(under, 1000, 7)->GetPan(), -1.0f);
    EXPECT_EQ(SendOf(under, 1001, 7)->GetPan(), 1.0f);
    EXPECT_EQ(SendOf(under, 1002, 7)->GetPan(), 0.0f);
}

TEST(BusMonitoring, ClearSoloUnsolosEverySendToTheBusOnly)
{
    const auto under = NewMixer();
    SendOf(under, 1000, 2)->SetSolo(true, false, false);
    SendOf(under, 1203, 2)->SetSolo(true, false, false);
    SendOf(under, 1000, 3)->SetSolo(true, false, false);
    EXPECT_TRUE(Bus(under, 2)->HasSolo());
    under.engine->Link().ClearRecords();
    Bus(under, 2)->ClearSolo(true);
    EXPECT_FALSE(Bus(under, 2)->HasSolo());
    EXPECT_TRUE(Bus(under, 3)->HasSolo());
    EXPECT_EQ(SetTexts(*under.engine).size(), 2u);
}

TEST(BusMonitoring, SendVisibilityByBusKindAndStripType)
{
    struct SCase {
        const char* what;
        int busId;
        int stripId;
        float gain;
        const char* flags;  // applied to the bus before the check
        bool bVisible;
    };
    const float off = mixer::kOffGainDb;
    const SCase cases[] = {
        {"muted DAW hidden", 0, 104, off, R"({"talks_shown":true})", false},
        {"audible DAW shown", 0, 104, -144.4f, R"({"talks_shown":true})", true},
        {"muted DAW shown on request", 0, 104, off, R"({"muted_daws_shown":true})", true},
        {"talk follows talks_shown", 0, 998, 0.0f, R"({"talks_shown":true})", true},
        {"remote talk always hidden", 0, 999, 0.0f, R"({"talks_shown":true})", false},
        {"cue return follows cues_shown", 1, 8, 0.0f, R"({"cues_shown":true})", true},
        {"cue bus: muted DAW shown on request", 3, 100, off, R"({"muted_daws_shown":true})", true},
        {"cue bus: talk untouched", 3, 998, 0.0f, R"({"muted_daws_shown":true})", false},
        {"physical untouched", 0, 1000, off, R"({"talks_shown":true})", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto under = NewMixer();
        const std::shared_ptr<CSend> send = SendOf(under, c.stripId, c.busId);
        send->SetGain(c.gain, false, false);
        send->SetVisible(false);
        CChangeSet changes;
        Bus(under, c.busId)->UpdateByPath(false, "", *ParseJson(c.flags), nullptr, changes);
        EXPECT_EQ(send->IsVisible(), c.bVisible);
    }
}

TEST(BusMonitoring, HiddenFlagsHideAgain)
{
    const auto under = NewMixer();
    const std::shared_ptr<CSend> audible = SendOf(under, 100, 0);
    const std::shared_ptr<CSend> muted = SendOf(under, 110, 0);
    audible->SetVisible(false);
    muted->SetVisible(true);
    Bus(under, 0)->UpdateSendVisibility();
    EXPECT_TRUE(audible->IsVisible()) << "at 0 dB";
    EXPECT_FALSE(muted->IsVisible()) << "at the off gain with muted DAWs not shown";
    SendOf(under, 6, 0)->SetVisible(true);
    Bus(under, 0)->UpdateSendVisibility();
    EXPECT_FALSE(SendOf(under, 6, 0)->IsVisible()) << "cues not shown";
}

// The monitor-bus mirror of the collection's id form.
TEST(BusMonitoring, MirrorBetweenTheMonitorBussesByMixAltMode)
{
    struct SCase {
        int mode;
        int busId;
        const char* value;
        bool bStorage;
        bool bMirrored;
    };
    const SCase cases[] = {
        {1, 0, R"({"mute":true})", false, false},
        {1, 0, R"({"master_gain":-100})", false, true},
        {1, 0, R"({"mute":true,"master_gain":-100})", false, false},
        {2, 0, R"({"mute":true})", false, true},
        {3, 1, R"({"dim":true})", false, true},
        {0, 1, R"({"dim":true})", false, false},
        {0, 0, R"({"master_gain":-100})", false, false},
        {0, 1, R"({"cues_shown":true})", false, true},
        {1, 0, R"({"cues_shown":true})", false, true},
        {2, 1, R"({"talks_shown":true})", false, true},
        {3, 0, R"({"cue_to_monitoring":4})", false, true},
        {2, 0, R"({"master_gain":-100})", true, false},
        {0, 0, R"({"cues_shown":true})", true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " bus " + std::to_string(c.busId) + " " + c.value +
                     (c.bStorage ? " storage" : ""));
        const auto under = NewMixer();
        under.mixer->SetMixAltMode(c.mode);
        const std::shared_ptr<CBus> addressed = Bus(under, c.busId);
        const std::shared_ptr<CBus> other = Bus(under, 1 - c.busId);
        const SharedJsonDocument publishList = mixer::NewPublishList();
        CChangeSet changes;
        const std::string path = "[?(@.id==" + std::to_string(c.busId) + ")][0]";
        under.mixer->GetBusses()->UpdateByPath(c.bStorage, path, *ParseJson(c.value), publishList, changes);

        // Whether the bus took the value of each member the case sets.
        const auto took = [](const CBus& bus, const std::string& key) {
            if (key == "mute")
                return bus.GetMute();
            if (key == "master_gain")
                return bus.GetMasterGain() == -10.0f;
            if (key == "dim")
                return bus.GetDim();
            if (key == "cues_shown")
                return bus.GetCuesShown();
            if (key == "talks_shown")
                return bus.GetTalksShown();
            return bus.GetCueToMonitoring() == 4;
        };
        for (const std::string& key : quarna_test::MemberNames(c.value)) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(took(*addressed, key));
            EXPECT_EQ(took(*other, key), c.bMirrored);
        }
        // The mirrored change records and publishes for the other bus too.
        EXPECT_EQ(changes.IsChanged(mixer::EMCK_bus_state, other->GetId()) ||
                      changes.IsChanged(mixer::EMCK_bus_master_gain, other->GetId()) ||
                      changes.IsChanged(mixer::EMCK_send_visibility, other->GetId()),
                  c.bMirrored);
        bool bOtherPublished = false;
        for (const std::string& change : PublishedChanges(publishList))
            bOtherPublished |= change.find(other->GetPath()) != std::string::npos;
        EXPECT_EQ(bOtherPublished, c.bMirrored);
    }
}

TEST(BusMonitoring, NoMirrorThroughTheIndexFormOrFromOtherBusses)
{
    const auto under = NewMixer();
    CChangeSet changes;
    under.mixer->GetBusses()->UpdateByPath(false, "[0]", *ParseJson(R"({"cues_shown":true})"), nullptr, changes);
    EXPECT_TRUE(Bus(under, 0)->GetCuesShown());
    EXPECT_FALSE(Bus(under, 1)->GetCuesShown());

    under.mixer->GetBusses()->UpdateByPath(false, "[?(@.id==2)][0]", *ParseJson(R"({"muted_daws_shown":true})"),
                                           nullptr, changes);
    EXPECT_TRUE(Bus(under, 2)->GetMutedDawsShown());
    EXPECT_FALSE(Bus(under, 0)->GetMutedDawsShown());
    EXPECT_FALSE(Bus(under, 1)->GetMutedDawsShown());
}

TEST(BusMonitoring, AFilterNamingAMissingMonitorBusStillReachesTheOther)
{
    const auto under = NewMixer();
    mixer::CBusses busses(std::string(quarna_test::kMixerPath) + ".busses", under.mixer);
    CChangeSet changes;
    const std::shared_ptr<CBus> alternate = busses.Add(1, mixer::EBT_monitor, 1, 1, 2, 2, 3, changes);
    ASSERT_TRUE(alternate);
    busses.UpdateByPath(false, "[?(@.id==0)][0]", *ParseJson(R"({"cues_shown":true})"), nullptr, changes);
    EXPECT_TRUE(alternate->GetCuesShown());
}

} // namespace
