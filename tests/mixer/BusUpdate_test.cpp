#include "mixer/CBus.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CChangeSet;
using quarna_test::MixerUnderTest;
using quarna_test::NewMixer;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SetTexts;
using Ids = CChangeSet::IdList;

const std::string kBussesPath = std::string(quarna_test::kMixerPath) + ".busses";

std::string BusPath(int id)
{
    return kBussesPath + "[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string Change(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

std::shared_ptr<CBus> BusOf(const MixerUnderTest& under, int id)
{
    return under.mixer->GetBusses()->Find(id);
}

struct SUpdated {
    std::vector<std::string> published;
    CChangeSet changes;
};

SUpdated Update(const MixerUnderTest& under, int busId, const std::string& value, bool bStorage = false)
{
    SUpdated result;
    const SharedJsonDocument publishList = mixer::NewPublishList();
    BusOf(under, busId)->UpdateByPath(bStorage, "", *ParseJson(value), publishList, result.changes);
    result.published = PublishedChanges(publishList);
    return result;
}

// The kinds that hold anything, each with its ids.
std::map<unsigned, Ids> RecordedKinds(const CChangeSet& changes)
{
    std::map<unsigned, Ids> kinds;
    for (unsigned kind = 0; kind < mixer::kMixerChangeKindCount; ++kind) {
        if (!changes.GetChanged(kind).empty())
            kinds[kind] = changes.GetChanged(kind);
    }
    return kinds;
}

TEST(BusUpdate, MembersRecordTheirKindsAndEchoTheObject)
{
    struct SCase {
        const char* what;
        int busId;
        const char* before;  // applied first, not checked
        const char* value;
        std::vector<std::string> published;  // echo values at the bus's path; empty: nothing
        std::map<unsigned, Ids> kinds;
    };
    const SCase cases[] = {
        {"empty name falls back to the default", 2, R"({"name":"Vocals"})", R"({"name":"","mute":false})",
         {R"({"name":"CUE1","mute":false})"}, {{mixer::EMCK_bus_name, {2}}}},
        {"name", 9, nullptr, R"({"name":"Amp"})", {R"({"name":"Amp"})"}, {{mixer::EMCK_bus_name, {9}}}},
        {"same name", 9, nullptr, R"({"name":"SEND1"})", {}, {}},
        {"enabled", 4, nullptr, R"({"enabled":false})", {R"({"enabled":false})"}, {{mixer::EMCK_bus_enabled, {4}}}},
        {"colour ignored on the reverb bus", 7, nullptr, R"({"color":"#112233"})", {}, {}},
        {"colour recorded even when unchanged", 3, nullptr, R"({"color":"#000000"})", {R"({"color":"#000000"})"},
         {{mixer::EMCK_bus_color, {3}}}},
        {"colour that does not parse", 3, nullptr, R"({"color":"#zz"})", {R"({"color":"#zz"})"},
         {{mixer::EMCK_bus_color, {3}}}},
        {"master gain in tenths", 8, nullptr, R"({"master_gain":-155})", {R"({"master_gain":-155})"},
         {{mixer::EMCK_bus_master_gain, {8}}}},
        {"same master gain", 2, nullptr, R"({"master_gain":-200})", {}, {}},
        {"mute", 0, nullptr, R"({"mute":true})", {R"({"mute":true})"}, {{mixer::EMCK_bus_state, {0}}}},
        {"dim and downmix", 1, nullptr, R"({"dim":true,"downmix":true})", {R"({"dim":true,"downmix":true})"},
         {{mixer::EMCK_bus_state, {1}}}},
        {"dim on a cue bus", 2, nullptr, R"({"dim":true})", {}, {}},
        {"return inputs of an insert bus", 10, nullptr, R"({"left_return_input_id":20})",
         {R"({"left_return_input_id":20})"}, {{mixer::EMCK_bus_returns, {10}}}},
        {"return inputs elsewhere", 2, nullptr, R"({"left_return_input_id":20})", {}, {}},
        {"pan link on an insert bus", 11, R"({"pan_linked":false})", R"({"pan_linked":true})",
         {R"({"pan_linked":true})"}, {{mixer::EMCK_bus_state, {11}}}},
        {"pan link on a monitor bus", 0, nullptr, R"({"pan_linked":true})", {}, {}},
        {"no output to clear", 9, nullptr, R"({"left_output_id":-1})", {}, {}},
        {"unknown output", 9, nullptr, R"({"left_output_id":77})", {}, {}},
        {"has_solo true", 2, nullptr, R"({"has_solo":true})", {}, {}},
        {"has_solo false without a solo", 2, nullptr, R"({"has_solo":false})", {}, {}},
        {"reset false", 2, nullptr, R"({"reset":false})", {}, {}},
        {"ref at the reference", 2, nullptr, R"({"ref":true})", {}, {}},
        {"talking_to_cue on a monitor bus", 0, nullptr, R"({"talking_to_cue":true})", {}, {}},
        {"read-only members", 5, nullptr, R"({"id":9,"type":1,"number_by_type":4})", {}, {}},
        {"not an object", 5, nullptr, R"([1,2])", {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto under = NewMixer();
        if (c.before)
            Update(under, c.busId, c.before);
        const SUpdated updated = Update(under, c.busId, c.value);
        std::vector<std::string> expected;
        for (const std::string& value : c.published)
            expected.push_back(Change(BusPath(c.busId), value));
        EXPECT_EQ(updated.published, expected);
        EXPECT_EQ(RecordedKinds(updated.changes), c.kinds);
    }
}

TEST(BusUpdate, MembersTakeEffect)
{
    const auto under = NewMixer();
    Update(under, 2, R"({"name":"Vocals","color":"#102030","master_gain":-155,"enabled":false})");
    EXPECT_EQ(BusOf(under, 2)->GetName(), "Vocals");
    EXPECT_EQ(BusOf(under, 2)->GetColor().ToString(false), "#102030");
    EXPECT_EQ(BusOf(under, 2)->GetMasterGain(), -15.5f);
    EXPECT_FALSE(BusOf(under, 2)->IsEnabled());
    Update(under, 2, R"({"name":""})");
    EXPECT_EQ(BusOf(under, 2)->GetName(), "CUE1");

    Update(under, 7, R"({"color":"#102030"})");
    EXPECT_EQ(BusOf(under, 7)->GetColor().ToString(false), "#5a61f2");
    Update(under, 9, R"({"pan_linked":false,"right_return_input_id":21})");
    EXPECT_EQ(BusOf(under, 9)->GetPanLink(), -1);
    EXPECT_EQ(BusOf(under, 9)->GetRightReturnInputId(), 21);
    Update(under, 9, R"({"pan_linked":true})");
    EXPECT_EQ(BusOf(under, 9)->GetPanLink(), 0);
    Update(under, 0, R"({"pan_linked":true})");
    EXPECT_EQ(BusOf(under, 0)->GetPanLink(), -1);
}

TEST(BusUpdate, LiveLevelChangesWriteTheMatrixButEnabledDoesNot)
{
    const auto under = NewMixer();
    under.engine->Link().ClearRecords();
    Update(under, 4, R"({"enabled":false})");
    EXPECT_TRUE(SetTexts(*under.engine).empty());
    Update(under, 4, R"({"master_gain":-100})");
    EXPECT_EQ(SetTexts(*under.engine).size(), 2u);
}

struct SRoute {
    int busId;
    int side;
    int outputId;
};

void Route(const MixerUnderTest& under, const SRoute& route)
{
    const std::shared_ptr<mixer::COutput> output = under.mixer->GetOutputs()->Find(route.outputId);
    if (route.side == 0)
        BusOf(under, route.busId)->SetLeftOutput(output);
    else
        BusOf(under, route.busId)->SetRightOutput(output);
}

std::string Outputs(const MixerUnderTest& under, int busId)
{
    const std::shared_ptr<CBus> bus = BusOf(under, busId);
    const auto id = [](const std::shared_ptr<mixer::COutput>& output) { return output ? output->GetId() : -1; };
    return R"({"left_output_id":)" + std::to_string(id(bus->GetLeftOutput())) + R"(,"right_output_id":)" +
           std::to_string(id(bus->GetRightOutput())) + "}";
}

TEST(BusUpdate, OutputRoutingTakesTheOutputFromItsBus)
{
    struct SCase {
        const char* what;
        std::vector<SRoute> before;
        int busId;
        const char* value;
        std::vector<std::string> published;  // "bus N" for that bus's outputs, "echo" for the update's echo
        std::map<int, std::string> outputs;
    };
    const SCase cases[] = {
        {"taken from another bus", {{0, 0, 4}}, 2, R"({"right_output_id":4})", {"echo", "bus 0"},
         {{0, R"({"left_output_id":-1,"right_output_id":-1})"}, {2, R"({"left_output_id":-1,"right_output_id":4})"}}},
        {"taken from the bus's other side", {{2, 0, 4}}, 2, R"({"right_output_id":4})", {"echo", "bus 2"},
         {{2, R"({"left_output_id":-1,"right_output_id":4})"}}},
        {"both sides from two busses", {{0, 0, 4}, {1, 1, 5}}, 3, R"({"left_output_id":4,"right_output_id":5})",
         {"echo", "bus 0", "bus 1"},
         {{0, R"({"left_output_id":-1,"right_output_id":-1})"},
          {1, R"({"left_output_id":-1,"right_output_id":-1})"},
          {3, R"({"left_output_id":4,"right_output_id":5})"}}},
        {"a free output replaces the old one", {{2, 0, 4}}, 2, R"({"left_output_id":6})", {"echo"},
         {{2, R"({"left_output_id":6,"right_output_id":-1})"}}},
        {"cleared", {{2, 1, 4}}, 2, R"({"right_output_id":-1})", {"echo"},
         {{2, R"({"left_output_id":-1,"right_output_id":-1})"}}},
        {"the output it already has", {{2, 0, 4}}, 2, R"({"left_output_id":4})", {},
         {{2, R"({"left_output_id":4,"right_output_id":-1})"}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto under = NewMixer();
        for (const SRoute& route : c.before)
            Route(under, route);
        const SUpdated updated = Update(under, c.busId, c.value);

        std::vector<std::string> expected;
        for (const std::string& entry : c.published) {
            if (entry == "echo") {
                expected.push_back(Change(BusPath(c.busId), c.value));
            } else {
                const int id = std::stoi(entry.substr(4));
                expected.push_back(Change(BusPath(id), Outputs(under, id)));
            }
        }
        EXPECT_EQ(updated.published, expected);
        for (const auto& [busId, outputs] : c.outputs)
            EXPECT_EQ(Outputs(under, busId), outputs) << busId;
        // Only the updated bus records: the bus that lost an output learns
        // of it from the publication.
        std::map<unsigned, Ids> recorded;
        if (!c.published.empty())
            recorded[mixer::EMCK_bus_outputs] = {static_cast<std::uint32_t>(c.busId)};
        EXPECT_EQ(RecordedKinds(updated.changes), recorded);
    }
}

// Needs the device-path documents of the audio paths.
TEST(BusUpdate, LiveRoutingReplacesTheDevicePathOfTheSide)
{
    const auto under = NewMixer();
    Route(under, {2, 0, 4});
    under.engine->Link().ClearRecords();
    Update(under, 2, R"({"left_output_id":5})");
    const std::vector<std::string> sets = SetTexts(*under.engine);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_THAT(sets[0], HasSubstr(R"("path":"$.actions.delete_path")"));
    EXPECT_THAT(sets[1], HasSubstr(R"("path":"$.actions.create_path")"));
}

TEST(BusUpdate, StorageLoadIgnoresLiveStatesAndPublishesNothing)
{
    const auto under = NewMixer();
    const std::shared_ptr<CBus> cue = BusOf(under, 3);
    cue->SetMasterGain(-6.0f, false);
    const std::shared_ptr<mixer::CSend> soloed = under.mixer->GetStrips()->Find(1000)->GetSends()->Find(3);
    soloed->SetSolo(true, false, false);
    soloed->SetGain(-30.0f, false, false);
    Route(under, {3, 1, 6});
    Route(under, {0, 0, 4});
    under.engine->Link().ClearRecords();

    const SUpdated updated = Update(under, 3,
                                    R"({"ref":true,"talking_to_cue":true,"talking_to_cue_no_uncut":true,)"
                                    R"("monitoring_to_cue":true,"has_solo":false,"reset":true,)"
                                    R"("left_output_id":4,"right_output_id":-1,"muted_daws_shown":true,"mute":true})",
                                    true);
    EXPECT_TRUE(updated.published.empty());
    EXPECT_EQ(cue->GetMasterGain(), -6.0f);
    EXPECT_FALSE(cue->GetTalkingToCue());
    EXPECT_FALSE(cue->GetMonitoringToCue());
    EXPECT_TRUE(soloed->GetSolo());
    EXPECT_EQ(soloed->GetGain(), -30.0f);
    EXPECT_TRUE(cue->GetMutedDawsShown());
    EXPECT_TRUE(cue->GetMute());
    EXPECT_EQ(Outputs(under, 3), R"({"left_output_id":4,"right_output_id":-1})");
    EXPECT_EQ(Outputs(under, 0), R"({"left_output_id":-1,"right_output_id":-1})");
    EXPECT_EQ(updated.changes.GetChanged(mixer::EMCK_bus_outputs), (Ids{3}));
    // The mute's matrix write is the only thing the device sees: no path
    // is deleted or created, nothing talks.
    for (const std::string& text : SetTexts(*under.engine))
        EXPECT_THAT(text, HasSubstr(".nodes!"));

    const std::shared_ptr<CBus> monitor = BusOf(under, 1);
    monitor->SetMasterGain(-6.0f, false);
    Update(under, 1, R"({"ref":true,"cue_to_monitoring":3})", true);
    EXPECT_EQ(monitor->GetMasterGain(), -6.0f);
    EXPECT_EQ(monitor->GetCueToMonitoring(), -1);
}

TEST(BusUpdate, LiveStatesOfCueAndMonitorBusses)
{
    const auto under = NewMixer();
    BusOf(under, 3)->SetMasterGain(-6.0f, false);
    SUpdated updated = Update(under, 3, R"({"ref":true})");
    EXPECT_EQ(BusOf(under, 3)->GetMasterGain(), -20.0f);
    ASSERT_EQ(updated.published.size(), 1u);
    EXPECT_THAT(updated.published[0], HasSubstr(R"("value":{"id":3,"eq":)")) << "the whole bus";
    EXPECT_EQ(updated.changes.GetChanged(mixer::EMCK_bus_state), (Ids{3}));

    under.engine->Link().ClearRecords();
    updated = Update(under, 3, R"({"talking_to_cue_no_uncut":true})");
    EXPECT_TRUE(BusOf(under, 3)->GetTalkingToCue());
    for (const std::string& text : SetTexts(*under.engine))
        EXPECT_THAT(text, HasSubstr(".nodes!")) << "no talkback write without un-cut";
    Update(under, 3, R"({"talking_to_cue":false})");
    under.engine->Link().ClearRecords();
    Update(under, 3, R"({"talking_to_cue":true})");
    EXPECT_THAT(SetTexts(*under.engine).back(), HasSubstr("custom.ins.channels[0]"));

    Update(under, 2, R"({"monitoring_to_cue":true})");
    EXPECT_TRUE(BusOf(under, 2)->GetMonitoringToCue());
    Update(under, 1, R"({"cue_to_monitoring":4})");
    EXPECT_EQ(BusOf(under, 1)->GetCueToMonitoring(), 4);
    BusOf(under, 1)->SetMasterGain(-6.0f, false);
    Update(under, 1, R"({"ref":true})");
    EXPECT_EQ(BusOf(under, 1)->GetMasterGain(), under.mixer->GetSettings().refLevel);
}

// What a publication is about, by its path: the updated bus, another bus,
// a send, a strip or the strips' visibility list.
std::vector<std::string> PublicationRuns(const std::vector<std::string>& published, int busId)
{
    const std::string stripsPath = std::string(quarna_test::kMixerPath) + ".strips";
    std::vector<std::string> runs;
    for (const std::string& change : published) {
        const SharedJsonDocument document = ParseJson(change);
        const std::string path = JsonToString(JsonFindMember(*document, "path"));
        std::string kind;
        if (path == "\"" + BusPath(busId) + "\"")
            kind = "bus";
        else if (path.find(kBussesPath) != std::string::npos)
            kind = "other bus";
        else if (path.find(".sends[") != std::string::npos)
            kind = "send";
        else if (path == "\"" + stripsPath + "\"")
            kind = "visibility";
        else
            kind = "strip";
        if (runs.empty() || runs.back() != kind)
            runs.push_back(kind);
    }
    return runs;
}

TEST(BusUpdate, PublicationsComeInTheirOrder)
{
    const auto under = NewMixer();
    const auto send = [&under](int stripId, int busId) {
        return under.mixer->GetStrips()->Find(stripId)->GetSends()->Find(busId);
    };
    send(1001, 0)->SetSolo(true, false, false);
    BusOf(under, 0)->SetMasterGain(-10.0f, false);
    Route(under, {5, 0, 4});

    const SUpdated updated = Update(under, 0,
                                    R"({"right_output_id":4,"talks_shown":true,"cue_to_monitoring":3,)"
                                    R"("reset":true,"has_solo":false,"ref":true})");
    EXPECT_THAT(PublicationRuns(updated.published, 0),
                ElementsAre("bus", "send", "strip", "bus", "strip", "visibility", "other bus"));
    ASSERT_GE(updated.published.size(), 3u);
    EXPECT_THAT(updated.published.front(), HasSubstr(R"("dim":false)")) << "the whole bus, for the reference";
    EXPECT_EQ(updated.published.back(), Change(BusPath(5), R"({"left_output_id":-1,"right_output_id":-1})"));
    EXPECT_FALSE(send(1001, 0)->GetSolo());

    // The reset's closing has_solo, and one visibility entry per talk,
    // remote-talk, playback and cue-return strip.
    const std::string hasSolo = Change(BusPath(0), R"({"has_solo":false})");
    EXPECT_EQ(std::count(updated.published.begin(), updated.published.end(), hasSolo), 1);
    for (const std::string& change : updated.published) {
        if (change.find(R"(.strips","value":[)") == std::string::npos)
            continue;
        const SharedJsonDocument document = ParseJson(change);
        const JsonValue& entries = JsonFindMember(*document, "value");
        ASSERT_TRUE(entries.IsArray());
        EXPECT_EQ(entries.Size(), 24u) << "998, 999, 100-111, 4-13";
        EXPECT_THAT(change, HasSubstr(R"({"id":998,"sends":[{"id":0,"visible":true}]})"));
        EXPECT_THAT(change, HasSubstr(R"({"id":999,"sends":[{"id":0,"visible":false}]})"));
    }
    EXPECT_EQ(RecordedKinds(updated.changes),
              (std::map<unsigned, Ids>{{mixer::EMCK_bus_solo, {0}},
                                       {mixer::EMCK_bus_state, {0}},
                                       {mixer::EMCK_bus_outputs, {0}},
                                       {mixer::EMCK_send_visibility, {0}}}));
}

TEST(BusUpdate, CueFlagsGoToTheCueReturnsThenThePhysicalStrips)
{
    const auto under = NewMixer();
    const SUpdated updated = Update(under, 4, R"({"monitoring_to_cue":true})");
    std::vector<std::string> paths;
    for (const std::string& change : updated.published) {
        const SharedJsonDocument document = ParseJson(change);
        paths.push_back(JsonToString(JsonFindMember(*document, "path")));
    }
    ASSERT_GE(paths.size(), 12u);
    EXPECT_EQ(paths[0], "\"" + BusPath(4) + "\"");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(paths[1 + k], "\"" + std::string(quarna_test::kMixerPath) + ".strips[?(@.id==" +
                                     std::to_string(4 + k) + ")][0]\"");
    EXPECT_EQ(paths[11], "\"" + std::string(quarna_test::kMixerPath) + ".strips[?(@.id==1000)][0]\"");
    EXPECT_EQ(paths.size(), 1u + 10u + 4u + 48u + 48u) << "the echo, cue returns, analog, peered, AES67";
}

TEST(BusUpdate, SectionPathsReachOnlyTheSections)
{
    const auto under = NewMixer();
    mixer::CBusses& busses = *under.mixer->GetBusses();
    CChangeSet changes;
    const SharedJsonDocument publishList = mixer::NewPublishList();
    const float band0 = BusOf(under, 5)->GetEQ()->GetBand(0).gain;
    busses.UpdateByPath(false, "[?(@.id==5)][0].eq.eq_bands[1]", *ParseJson(R"({"gain":6})"), publishList, changes);
    EXPECT_EQ(BusOf(under, 5)->GetEQ()->GetBand(1).gain, 6.0f);
    EXPECT_EQ(BusOf(under, 5)->GetEQ()->GetBand(0).gain, band0);
    for (const std::string& change : PublishedChanges(publishList))
        EXPECT_THAT(change, HasSubstr(BusPath(5) + ".eq")) << "the bus itself publishes nothing";

    under.engine->Link().ClearRecords();
    const SharedJsonDocument nothing = mixer::NewPublishList();
    const std::string before = quarna_test::MixerJson(*under.mixer, false);
    busses.UpdateByPath(false, "[?(@.id==5)][0].reverb.reverb_params", *ParseJson(R"({"decay":10})"), nothing,
                        changes);
    busses.UpdateByPath(false, "[?(@.id==5)][0].mute", *ParseJson("true"), nothing, changes);
    busses.UpdateByPath(false, "[?(@.id==42)][0]", *ParseJson(R"({"mute":true})"), nothing, changes);
    busses.UpdateByPath(false, "[12]", *ParseJson(R"({"mute":true})"), nothing, changes);
    busses.UpdateByPath(false, "[?(@.id==99999999999)][0]", *ParseJson(R"({"mute":true})"), nothing, changes);
    EXPECT_TRUE(PublishedChanges(nothing).empty());
    EXPECT_TRUE(SetTexts(*under.engine).empty());
    EXPECT_EQ(quarna_test::MixerJson(*under.mixer, false), before);

    busses.UpdateByPath(false, "[?(@.id==7)][0].reverb.reverb_params", *ParseJson(R"({"decay":10})"), nothing,
                        changes);
    EXPECT_FALSE(PublishedChanges(nothing).empty()) << "the reverb bus has the section";
}

TEST(BusUpdate, CollectionArrayForm)
{
    const auto under = NewMixer();
    mixer::CBusses& busses = *under.mixer->GetBusses();
    CChangeSet changes;
    const SharedJsonDocument publishList = mixer::NewPublishList();
    quarna_test::StdoutCapture capture;
    busses.UpdateByPath(false, "", *ParseJson(R"([{"id":2,"mute":true},{"id":42,"mute":true},{"cues_shown":true}])"),
                        publishList, changes);
    busses.UpdateByPath(false, "", *ParseJson(R"({"id":3,"mute":true})"), publishList, changes);
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("\x1b[33m\x1b[1mBus(id=42) doesn't exist\n"));
    EXPECT_THAT(text, HasSubstr("\x1b[31m\x1b[1mjsConfig must be an array\n"));
    EXPECT_TRUE(BusOf(under, 2)->GetMute());
    EXPECT_TRUE(BusOf(under, 0)->GetCuesShown()) << "an element without an id is bus 0";
    EXPECT_FALSE(BusOf(under, 1)->GetCuesShown()) << "the array form mirrors nothing";
    EXPECT_FALSE(BusOf(under, 3)->GetMute());
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_bus_state), (Ids{2}));
}

} // namespace
