#include "mixer/CBus.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CInput.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"

#include "json/JsonMembers.h"

#include "MixerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace mixer = oem_ui_process::music_engine;
using mixer::CBus;
using mixer::CInput;
using mixer::CMixer;
using mixer::CPeeringIdentifier;
using mixer::SEQUnit;
using quarna_test::ParseJson;
using quarna_test::SetTexts;

using Connections = std::vector<std::vector<mixer::CAudioPaths::DeviceConnection>>;
using BusOutput = mixer::CAudioPaths::BusOutput;

// "G:C" as the device reads it.
std::string Ep(const std::string& groupAndChannel)
{
    const std::size_t colon = groupAndChannel.find(':');
    return R"({"io_group_id":")" + groupAndChannel.substr(0, colon) + R"(","channel_id":)" +
           groupAndChannel.substr(colon + 1) + "}";
}

struct Hop {
    std::string in;
    std::vector<std::string> outs;
};

std::string EpArray(const std::vector<std::string>& endpoints)
{
    std::string text = "[";
    for (std::size_t i = 0; i < endpoints.size(); ++i)
        text += (i ? "," : "") + Ep(endpoints[i]);
    return text + "]";
}

// The whole change document of a path action with "overwrite".
std::string PathDocument(const char* action, const std::vector<Hop>& hops, bool bEnginePrivate)
{
    std::vector<std::string> ins;
    std::string outs = "[";
    for (std::size_t i = 0; i < hops.size(); ++i) {
        ins.push_back(hops[i].in);
        outs += (i ? "," : "") + EpArray(hops[i].outs);
    }
    outs += "]";
    return R"({"path":"$.actions.)" + std::string(action) + R"(","value":{"overwrite":true,"ins":)" + EpArray(ins) +
           R"(,"outs":)" + outs + R"(,"engine_private":)" + (bEnginePrivate ? "true" : "false") + "}}";
}

std::string EndpointNotation(const JsonValue& endpoint)
{
    const JsonValue& group = JsonFindMember(endpoint, "io_group_id");
    const JsonValue& channel = JsonFindMember(endpoint, "channel_id");
    if (!group.IsString() || !channel.IsInt()) {
        ADD_FAILURE() << "malformed endpoint";
        return "?";
    }
    return std::string(group.GetString()) + ":" + std::to_string(channel.GetInt());
}

// A create document's pairs as "G:C>G:C,G:C", for documents too long to
// spell out.
std::vector<std::string> Hops(const std::string& text)
{
    std::vector<std::string> hops;
    const SharedJsonDocument document = ParseJson(text);
    if (!document)
        return hops;
    const JsonValue& value = JsonFindMember(*document, "value");
    const JsonValue& ins = JsonFindMember(value, "ins");
    const JsonValue& outs = JsonFindMember(value, "outs");
    if (!ins.IsArray() || !outs.IsArray() || ins.Size() != outs.Size()) {
        ADD_FAILURE() << "\"ins\" and \"outs\" do not pair up: " << text;
        return hops;
    }
    for (rapidjson::SizeType k = 0; k < ins.Size(); ++k) {
        std::string hop = EndpointNotation(ins[k]) + ">";
        for (rapidjson::SizeType j = 0; j < outs[k].Size(); ++j)
            hop += (j ? "," : "") + EndpointNotation(outs[k][j]);
        hops.push_back(hop);
    }
    return hops;
}

SEQUnit Unit(std::vector<std::pair<int, int>> bands)
{
    SEQUnit unit;
    for (std::size_t b = 0; b < bands.size() && b < 4; ++b) {
        unit.moduleIds[b] = bands[b].first;
        unit.slotIndexes[b] = bands[b].second;
    }
    return unit;
}

CPeeringIdentifier External(int group, int channel)
{
    return CPeeringIdentifier("external_connection", std::to_string(group), 2, channel, 0, "external_connection",
                              std::to_string(channel + 1), group, false);
}

class AudioPaths : public testing::Test {
protected:
    AudioPaths() { under.engine->Link().ClearRecords(); }

    std::shared_ptr<CInput> Input(int id) const { return under.mixer->GetInputs()->Find(id); }
    std::shared_ptr<CBus> Bus(int id) const { return under.mixer->GetBusses()->Find(id); }
    std::shared_ptr<mixer::COutput> Output(int id) const { return under.mixer->GetOutputs()->Find(id); }
    std::vector<std::string> Sent() const { return SetTexts(*under.engine); }
    void ClearSent() { under.engine->Link().ClearRecords(); }

    void Settings(const std::string& json)
    {
        under.mixer->UpdateSettings(true, "", *ParseJson(json), nullptr);
    }

    // The AES67 inputs' identities in strips order, as the caller of
    // UpdateInputPaths keeps them.
    std::vector<CPeeringIdentifier> Aes67Identities() const
    {
        std::vector<CPeeringIdentifier> identities;
        for (int id = 1200; id < 1248; ++id)
            identities.push_back(Input(id)->GetIdentity());
        return identities;
    }

    // One bus channel's chain as the builder appends it.
    std::vector<std::string> Chain(int busId, int channel, bool& bAppended) const
    {
        JsonDocument document;
        JsonValue ins(rapidjson::kArrayType);
        JsonValue outs(rapidjson::kArrayType);
        bAppended = under.mixer->GetAudioPaths().BuildBusChainPath(Bus(busId), channel, ins, outs, document.GetAllocator());
        JsonValue value(rapidjson::kObjectType);
        value.AddMember(rapidjson::StringRef("ins"), ins, document.GetAllocator());
        value.AddMember(rapidjson::StringRef("outs"), outs, document.GetAllocator());
        document.SetObject();
        document.AddMember(rapidjson::StringRef("value"), value, document.GetAllocator());
        return Hops(JsonToString(document));
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
};

// The default mixer's analog inputs (rows 40-43) and the talk microphone
// (row 30) on their own device channels.
TEST_F(AudioPaths, InputChainsRunThroughPresentEQStagesIntoTheMatrix)
{
    under.mixer->GetAudioPaths().CreateInputPaths();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], PathDocument("create_path",
                                      {{"154:0", {"53:8", "54:8", "55:8"}},
                                       {"154:1", {"53:9", "54:9", "55:9"}},
                                       {"155:0", {"53:10", "54:10", "55:10"}},
                                       {"155:1", {"53:11", "54:11", "55:11"}},
                                       {"158:0", {"50:30", "51:30", "52:30"}}},
                                      true));

    // Bands 1 and 2 present; band 3 has a module but no slot.
    Input(1000)->GetEQ()->GetDspUnit() = Unit({{-1, -1}, {40, 3}, {40, 4}, {40, -1}});
    ClearSent();
    under.mixer->GetAudioPaths().CreateInputPaths();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_THAT(Hops(Sent()[0]),
                ElementsAre("154:0>40:3", "40:3>40:4", "40:4>53:8,54:8,55:8", "154:1>53:9,54:9,55:9",
                            "155:0>53:10,54:10,55:10", "155:1>53:11,54:11,55:11", "158:0>50:30,51:30,52:30"));
}

TEST_F(AudioPaths, PeeredInputsNeedAnIoIdAndARow)
{
    for (int id = 1000; id < 1004; ++id)
        Input(id)->GetIdentity().Reset();
    Input(998)->GetIdentity().Reset();
    Input(1500)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 1, 0, "peer-7_Line", "2", -1, false);
    Input(1500)->SetMatrixRow(44);
    Input(1501)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 2, 0, "peer-7_Line", "3", 2003, false);
    Input(1502)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 3, 0, "peer-7_Line", "4", 2003, false);
    Input(1502)->SetMatrixRow(46);

    under.mixer->GetAudioPaths().CreateInputPaths();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_THAT(Hops(Sent()[0]), ElementsAre("2003:3>53:14,54:14,55:14"));
}

TEST_F(AudioPaths, WithoutAnyRoutedInputAnEmptyCreateIsStillSent)
{
    for (const int id : {998, 1000, 1001, 1002, 1003})
        Input(id)->GetIdentity().Reset();
    under.mixer->GetAudioPaths().CreateInputPaths();
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {}, true)));
}

TEST_F(AudioPaths, TalkInputChoosesTheSourceOfTheTalkChain)
{
    Input(998)->GetEQ()->GetDspUnit() = Unit({{42, 1}});
    Input(1000)->GetEQ()->GetDspUnit() = Unit({{41, 9}});
    Input(1500)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 1, 0, "peer-7_Line", "2", -1, false);
    struct SCase {
        const char* settings;
        const char* talkSource;
    };
    const SCase cases[] = {
        {R"({"talk_input":1000})", "154:0"},  // a combo: its source, the microphone's EQ
        {R"({"talk_input":4242})", "158:0"},  // no such input
        {R"({"talk_input":1500})", "158:0"},  // an input without io id
        {R"({"talk_input":998})", "158:0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        ClearSent();
        under.mixer->GetAudioPaths().CreateInputPaths();
        ASSERT_EQ(Sent().size(), 1u);
        const std::vector<std::string> hops = Hops(Sent()[0]);
        ASSERT_EQ(hops.size(), 7u);
        EXPECT_EQ(hops[0], "154:0>41:9") << "the combo's own chain keeps its EQ";
        EXPECT_THAT(std::vector<std::string>(hops.end() - 2, hops.end()),
                    ElementsAre(std::string(c.talkSource) + ">42:1", "42:1>50:30,51:30,52:30"));
    }

    Input(998)->SetMatrixRow(-1);
    ClearSent();
    under.mixer->GetAudioPaths().CreateInputPaths();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Hops(Sent()[0]).size(), 5u) << "no talk chain without the microphone's row";
}

TEST_F(AudioPaths, Aes67PathsWithoutEarlierIdentitiesCoverEveryRoutedInput)
{
    Input(1200)->GetIdentity() = External(5000, 3);
    Input(1200)->SetMatrixRow(40);
    Input(1201)->GetIdentity() = External(5000, 4);  // no row
    Input(1203)->GetIdentity() = External(5001, 0);
    Input(1203)->SetMatrixRow(41);

    under.mixer->GetAudioPaths().UpdateInputPaths();
    EXPECT_THAT(Sent(), ElementsAre(PathDocument(
                            "create_path",
                            {{"5000:3", {"53:8", "54:8", "55:8"}}, {"5001:0", {"53:9", "54:9", "55:9"}}}, true)));
}

TEST_F(AudioPaths, Aes67PathsAgainstEarlierIdentities)
{
    // Identical identities: nothing to say.
    Input(1200)->GetIdentity() = External(5000, 3);
    Input(1200)->SetMatrixRow(40);
    std::vector<CPeeringIdentifier> earlier = Aes67Identities();
    under.mixer->GetAudioPaths().UpdateInputPaths(&earlier);
    EXPECT_THAT(Sent(), IsEmpty());

    // A removed connection: its earlier source is deleted, nothing created.
    Input(1200)->GetIdentity().Reset();
    under.mixer->GetAudioPaths().UpdateInputPaths(&earlier);
    EXPECT_THAT(Sent(),
                ElementsAre(R"({"path":"$.actions.delete_path","value":{"overwrite":true,"ins":[)" + Ep("5000:3") +
                            R"(],"engine_private":true}})"));

    // A new valid source replaces the old one by overwriting it.
    ClearSent();
    Input(1200)->GetIdentity() = External(6000, 1);
    under.mixer->GetAudioPaths().UpdateInputPaths(&earlier);
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"6000:1", {"53:8", "54:8", "55:8"}}}, true)));
}

TEST_F(AudioPaths, Aes67InputWithoutRowIsSkippedAndTheNextKeepsItsOwnEarlierIdentity)
{
    Input(1200)->GetIdentity() = External(5000, 0);
    Input(1201)->GetIdentity() = External(5000, 1);
    Input(1201)->SetMatrixRow(41);
    std::vector<CPeeringIdentifier> earlier = Aes67Identities();

    Input(1200)->GetIdentity() = External(5000, 7);  // changed, but its strip has no row
    Input(1202)->GetIdentity() = External(5002, 2);
    Input(1202)->SetMatrixRow(42);
    under.mixer->GetAudioPaths().UpdateInputPaths(&earlier);
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"5002:2", {"53:10", "54:10", "55:10"}}}, true)));

    // The walk ends with the earlier list.
    ClearSent();
    earlier.resize(2);
    under.mixer->GetAudioPaths().UpdateInputPaths(&earlier);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(AudioPaths, BusChainRunsFromTheMatrixThroughTheEQBandsToTheOutput)
{
    Bus(2)->SetLeftOutput(Output(0));
    Bus(2)->GetEQ()->GetDspUnit(0) = Unit({{-1, -1}, {41, 5}, {-1, -1}, {41, 7}});
    bool bAppended = false;
    EXPECT_THAT(Chain(2, 0, bAppended), ElementsAre("53:4>41:5", "41:5>41:7", "41:7>150:0"));
    EXPECT_TRUE(bAppended);

    struct SCase {
        int bus;
        int channel;
        const char* hop;
    };
    Bus(7)->SetLeftOutput(Output(0));
    Bus(7)->SetRightOutput(Output(1));
    Bus(9)->SetLeftOutput(Output(2));
    Bus(9)->SetRightOutput(Output(3));
    for (const SCase& c : {SCase{7, 0, "11:0>150:0"}, {7, 1, "11:1>150:1"}, {9, 0, "55:2>151:0"},
                           {9, 1, "55:3>151:1"}}) {
        EXPECT_THAT(Chain(c.bus, c.channel, bAppended), ElementsAre(c.hop)) << c.bus << "/" << c.channel;
        EXPECT_TRUE(bAppended);
    }

    for (const int channel : {1, 2, -1}) {
        EXPECT_THAT(Chain(2, channel, bAppended), IsEmpty()) << channel;
        EXPECT_FALSE(bAppended);
    }
}

TEST_F(AudioPaths, OutputWithoutDeviceGroupIsNoRoute)
{
    // A peered output whose peer went away keeps its place on the bus but
    // has no IO group to name.
    Bus(3)->SetLeftOutput(Output(8));
    bool bAppended = true;
    EXPECT_THAT(Chain(3, 0, bAppended), IsEmpty());
    EXPECT_FALSE(bAppended);
    under.mixer->GetAudioPaths().CreateBusPath(Bus(3), 0, true);
    under.mixer->GetAudioPaths().DeleteBusPath(Bus(3), 0, true);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(AudioPaths, CrossoverStageOnlyInSplitModesWithAllSlotsHeld)
{
    Bus(0)->GetEQ()->SetEnabled(false);
    Bus(0)->SetRightOutput(Output(1));
    Bus(1)->SetLeftOutput(Output(2));
    bool bAppended = false;
    // Not allocated yet.
    Settings(R"({"mix_alt_mode":2,"mix_alt_crossover":true})");
    EXPECT_THAT(Chain(0, 1, bAppended), ElementsAre("53:1>150:1"));

    struct SCase {
        const char* settings;
        bool bCrossover;
    };
    for (const SCase& c : {SCase{R"({"mix_alt_mode":2,"mix_alt_crossover":true})", true},
                           {R"({"mix_alt_mode":3,"mix_alt_crossover":true})", true},
                           {R"({"mix_alt_mode":1,"mix_alt_crossover":true})", false},
                           {R"({"mix_alt_mode":2,"mix_alt_crossover":false})", false}}) {
        SCOPED_TRACE(c.settings);
        Settings(R"({"mix_alt_mode":2,"mix_alt_crossover":true})");
        under.mixer->AllocateEQs(true);
        const auto modules = under.mixer->GetDspUnits().GetCrossoverModules();
        const auto held = under.mixer->GetDspUnits().GetCrossoverSlots();
        ASSERT_NE(modules[3], -1);
        Settings(c.settings);
        const std::string right0 = std::to_string(modules[1]) + ":" + std::to_string(held[1]);
        const std::string left1 = std::to_string(modules[2]) + ":" + std::to_string(held[2]);
        if (c.bCrossover) {
            EXPECT_THAT(Chain(0, 1, bAppended), ElementsAre("53:1>" + right0, right0 + ">150:1"));
            EXPECT_THAT(Chain(1, 0, bAppended), ElementsAre("53:2>" + left1, left1 + ">151:0"));
        } else {
            EXPECT_THAT(Chain(0, 1, bAppended), ElementsAre("53:1>150:1"));
            EXPECT_THAT(Chain(1, 0, bAppended), ElementsAre("53:2>151:0"));
        }
    }
}

TEST_F(AudioPaths, DirectPathLeavesFromTheBusOutputGroup)
{
    Bus(11)->SetRightOutput(Output(8));
    Output(8)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 5, 0, "peer-7_Line", "6", 2003, false);
    under.mixer->GetAudioPaths().CreateBusPath(Bus(11), 1, true);
    under.mixer->GetAudioPaths().DeleteBusPath(Bus(11), 1, true);
    under.mixer->GetAudioPaths().DeleteBusPath(Bus(11), 0, true);  // no left output: nothing
    under.mixer->GetAudioPaths().CreateBusPath(Bus(11), 1, false);
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"1011:1", {"2003:5"}}}, false),
                                    PathDocument("delete_path", {{"1011:1", {"2003:5"}}}, false),
                                    PathDocument("create_path", {{"55:7", {"2003:5"}}}, true)));
}

TEST_F(AudioPaths, MatrixPathsCascadeAndReturnTheBusses)
{
    under.mixer->GetAudioPaths().CreateMatrixPaths();
    ASSERT_EQ(Sent().size(), 1u);
    const std::string text = Sent()[0];
    EXPECT_EQ(text.rfind(R"({"path":"$.actions.create_path","value":{"overwrite":true,"ins":[)", 0), 0u);
    EXPECT_NE(text.find(R"(],"engine_private":true}})"), std::string::npos);
    const std::vector<std::string> hops = Hops(text);
    ASSERT_EQ(hops.size(), 44u);
    EXPECT_EQ(hops[0], "50:0>53:0");
    EXPECT_EQ(hops[23], "52:7>55:7");
    EXPECT_EQ(hops[24], "53:0>50:0,51:0,52:0");
    EXPECT_EQ(hops[37], "54:5>50:13,51:13,52:13");
    EXPECT_THAT(std::vector<std::string>(hops.begin() + 38, hops.begin() + 42),
                ElementsAre("54:6>11:0", "11:0>50:14,51:14,52:14", "54:7>11:1", "11:1>50:15,51:15,52:15"));
    EXPECT_EQ(hops[43], "55:1>50:17,51:17,52:17");

    // A mixer without the reverb bus returns it like the others.
    const quarna_test::MixerUnderTest bare = quarna_test::NewMixer(false);
    bare.mixer->GetAudioPaths().CreateMatrixPaths();
    ASSERT_EQ(SetTexts(*bare.engine).size(), 1u);
    const std::vector<std::string> bareHops = Hops(SetTexts(*bare.engine)[0]);
    ASSERT_EQ(bareHops.size(), 42u);
    EXPECT_THAT(std::vector<std::string>(bareHops.begin() + 38, bareHops.begin() + 40),
                ElementsAre("54:6>50:14,51:14,52:14", "54:7>50:15,51:15,52:15"));
}

TEST_F(AudioPaths, BusPathsLeaveOutTheEffectBusses)
{
    EXPECT_FALSE(under.mixer->GetAudioPaths().CreateBusPaths(false));
    EXPECT_THAT(Sent(), IsEmpty());

    for (int id = 0; id < 12; ++id) {
        Bus(id)->SetLeftOutput(Output(0));
        Bus(id)->SetRightOutput(Output(1));
    }
    EXPECT_TRUE(under.mixer->GetAudioPaths().CreateBusPaths(false));
    ASSERT_EQ(Sent().size(), 1u);
    std::vector<std::string> expected;
    for (const char* source : {"53:0", "53:1", "53:2", "53:3", "53:4", "53:5", "53:6", "53:7", "54:0", "54:1",
                               "54:2", "54:3", "54:4", "54:5", "55:2", "55:3", "55:4", "55:5", "55:6", "55:7"}) {
        const bool bLeft = (source[3] - '0') % 2 == 0;
        expected.push_back(std::string(source) + (bLeft ? ">150:0" : ">150:1"));
    }
    EXPECT_THAT(Hops(Sent()[0]), ElementsAreArray(expected));
    EXPECT_NE(Sent()[0].find(R"("engine_private":true)"), std::string::npos);

    ClearSent();
    EXPECT_TRUE(under.mixer->GetAudioPaths().CreateBusPaths(true));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Hops(Sent()[0]).size(), 20u);
    EXPECT_EQ(Hops(Sent()[0])[0], "1000:0>150:0");
    EXPECT_NE(Sent()[0].find(R"("engine_private":false)"), std::string::npos);
}

TEST_F(AudioPaths, SameConnectionsTwiceSendNothingTheSecondTime)
{
    Connections lists(24);
    lists[0] = {{0, 150}};
    EXPECT_TRUE(under.mixer->GetAudioPaths().UpdateBusConnections(lists));
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"53:0", {"150:0"}}}, true)));
    EXPECT_EQ(Bus(0)->GetLeftOutput(), Output(0));

    ClearSent();
    EXPECT_FALSE(under.mixer->GetAudioPaths().UpdateBusConnections(lists));
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(AudioPaths, MovedDestinationIsCreatedAndNotDeleted)
{
    Connections lists(24);
    lists[0] = {{0, 150}};
    under.mixer->GetAudioPaths().UpdateBusConnections(lists);
    ClearSent();

    lists[0].clear();
    lists[4] = {{0, 150}};
    EXPECT_TRUE(under.mixer->GetAudioPaths().UpdateBusConnections(lists));
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"53:4", {"150:0"}}}, true)));
    EXPECT_EQ(Bus(0)->GetLeftOutput(), nullptr);
    EXPECT_EQ(Bus(2)->GetLeftOutput(), Output(0));
}

TEST_F(AudioPaths, LastKnownDestinationBecomesTheBusOutput)
{
    Bus(1)->GetEQ()->GetDspUnit(1) = Unit({{42, 2}});
    Connections lists(24);
    lists[3] = {{0, 150}, {1, 151}, {4, 2009}};  // the last one is no output of the mixer
    EXPECT_TRUE(under.mixer->GetAudioPaths().UpdateBusConnections(lists));
    EXPECT_EQ(Bus(1)->GetRightOutput(), Output(3));
    EXPECT_EQ(Bus(1)->GetLeftOutput(), nullptr);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_THAT(Hops(Sent()[0]), ElementsAre("53:3>42:2", "42:2>150:0,151:1,2009:4"));
    EXPECT_THAT(under.mixer->GetAudioPaths().GetBusOutputList(3),
                ElementsAre(BusOutput{150, 0}, BusOutput{151, 1}, BusOutput{2009, 4}));
}

TEST_F(AudioPaths, RemovedDestinationsAreDeletedOneByOne)
{
    Connections lists(24);
    lists[0] = {{0, 150}, {1, 150}};
    lists[1] = {{0, 150}};
    lists[2] = {{0, 151}};
    under.mixer->GetAudioPaths().UpdateBusConnections(lists);
    ClearSent();

    // Fewer lists than bus channels: the rest count as empty.
    Connections first(1);
    first[0] = {{1, 150}};
    EXPECT_TRUE(under.mixer->GetAudioPaths().UpdateBusConnections(first));
    EXPECT_THAT(Sent(), ElementsAre(PathDocument("create_path", {{"53:0", {"150:1"}}}, true),
                                    R"({"path":"$.actions.delete_path","value":{"outs":[[)" + Ep("150:0") + "],[" +
                                        Ep("150:0") + "],[" + Ep("151:0") +
                                        R"(]],"engine_private":true}})"));
    EXPECT_EQ(Bus(0)->GetLeftOutput(), Output(1));
    EXPECT_EQ(Bus(1)->GetLeftOutput(), Output(2)) << "channels beyond the lists are not touched";

    ClearSent();
    EXPECT_TRUE(under.mixer->GetAudioPaths().UpdateBusConnections(Connections(24)));
    EXPECT_THAT(Sent(), ElementsAre(R"({"path":"$.actions.delete_path","value":{"outs":[[)" + Ep("150:1") +
                                    R"(]],"engine_private":true}})"));
}

TEST_F(AudioPaths, ListsOutsideTheBusChannelsAreTheEmptySpare)
{
    Connections lists(26);
    for (auto& list : lists)
        list = {{0, 150}};
    under.mixer->GetAudioPaths().UpdateBusConnections(lists);
    EXPECT_EQ(under.mixer->GetAudioPaths().GetBusOutputList(23).size(), 1u);
    EXPECT_THAT(under.mixer->GetAudioPaths().GetBusOutputList(24), IsEmpty());
    EXPECT_THAT(under.mixer->GetAudioPaths().GetBusOutputList(-1), IsEmpty());
}

} // namespace
