// The device's traffic with the engine: status documents and the peering
// states, "set" documents with the IO description and the connections,
// commands, queries, the configuration request, meter documents and the
// one-second tick.

#include "EngineTestSupport.h"

#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CPeeringIdentifier.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quarna_test::EngineTest;
using quarna_test::MemberNames;
using quarna_test::ParseJson;
using testing::ElementsAre;
using testing::IsEmpty;

namespace engine = oem_ui_process::music_engine;

engine::CPeeringIdentifier PeerChannel(int moduleId, int channel)
{
    return engine::CPeeringIdentifier("stage_box", "7", 2, channel, 0, "stage_box_Mics", "Kick", moduleId, false);
}

std::string StatusOf(int moduleId, const std::string& code)
{
    return R"({"id":)" + std::to_string(moduleId) + R"(,"state":{"peering":{"code":)" + code + "}}}";
}

class EngineDevice : public EngineTest {
protected:
    void SetUp() override { StartEngine(); }

    engine::CInput& Input(int id) { return *m_ptrEngine->GetMixer()->GetInputs()->Find(id); }
    engine::COutput& PeeredOutput()
    {
        for (const auto& output : m_ptrEngine->GetMixer()->GetOutputs()->GetElements()) {
            if (output->GetType() == engine::EOT_peered)
                return *output;
        }
        throw std::runtime_error("no peered output");
    }

    // The changes of the one publication that a status document makes.
    std::vector<std::string> Status(const std::string& modules)
    {
        m_ptrLink->ClearRecords();
        m_ptrEngine->slotStatus(ParseJson(R"({"value":{"_modules":[)" + modules + "]}}"));
        EXPECT_EQ(m_ptrLink->Publishes().size(), 1u);
        return TakePublished();
    }
};

TEST_F(EngineDevice, PeeringCodesSetTheStatesOfPeeredInputsAndOutputs)
{
    const std::string inputPath = std::string(quarna_test::kRoot) + ".music.mixer.inputs[?(@.id==1500)][0]";
    const std::string outputPath =
        std::string(quarna_test::kRoot) + ".music.mixer.outputs[?(@.id==" + std::to_string(PeeredOutput().GetId()) +
        ")][0]";
    struct Row {
        const char* code;
        int input;
        int output;
    };
    // Inputs count as connected only while audio arrives, outputs as soon
    // as the peering stands; a code of another type connects nothing.
    for (const Row row : {Row{"4", 1, 1}, Row{"1", 0, 1}, Row{"5", 0, 0}, Row{"null", 0, 0}, Row{"true", 0, 0}}) {
        SCOPED_TRACE(row.code);
        Input(1500).GetIdentity() = PeerChannel(2003, 0);
        Input(1500).GetIdentity().SetConnectionState(0);
        PeeredOutput().GetIdentity() = PeerChannel(2003, 0);
        PeeredOutput().GetIdentity().SetConnectionState(0);
        // Modules outside the peer range are not peer modules, whatever
        // identity claims them.
        Input(1501).GetIdentity() = PeerChannel(1999, 0);
        Input(1501).GetIdentity().SetConnectionState(0);
        Input(1502).GetIdentity() = PeerChannel(2016, 0);
        Input(1502).GetIdentity().SetConnectionState(0);

        std::vector<std::string> expected;
        if (row.input)
            expected.push_back(R"({"path":")" + inputPath + R"(","value":{"id":1500,"peered":true,"connection_state":1}})");
        if (row.output)
            expected.push_back(R"({"path":")" + outputPath +
                               R"(","value":{"id":)" + std::to_string(PeeredOutput().GetId()) +
                               R"(,"peered_connection_state":1}})");
        const std::string modules = StatusOf(1999, "4") + "," + StatusOf(2003, row.code) + "," + StatusOf(2016, "4");
        EXPECT_EQ(Status(modules), expected);
        EXPECT_EQ(Input(1500).GetIdentity().GetConnectionState(), row.input);
        EXPECT_EQ(PeeredOutput().GetIdentity().GetConnectionState(), row.output);
        EXPECT_EQ(Input(1501).GetIdentity().GetConnectionState(), 0);
        EXPECT_EQ(Input(1502).GetIdentity().GetConnectionState(), 0);
        // The same document again changes nothing, and still publishes.
        EXPECT_THAT(Status(modules), IsEmpty());
    }
}

TEST_F(EngineDevice, StatusModulesWithoutAPeeringCodeAreSkipped)
{
    Input(1500).GetIdentity() = PeerChannel(2003, 0);
    Input(1500).GetIdentity().SetConnectionState(0);
    for (const char* module : {R"({"id":2003})", R"({"id":2003,"state":{}})", R"({"id":2003,"state":{"peering":{}}})",
                               R"({"id":"2003","state":{"peering":{"code":4}}})", R"({"state":{"peering":{"code":4}}})",
                               "5"}) {
        SCOPED_TRACE(module);
        EXPECT_THAT(Status(module), IsEmpty());
        EXPECT_EQ(Input(1500).GetIdentity().GetConnectionState(), 0);
    }
    // Without "_modules" the empty array still goes out.
    m_ptrLink->ClearRecords();
    m_ptrEngine->slotStatus(ParseJson(R"({"value":{}})"));
    EXPECT_EQ(m_ptrLink->Publishes().size(), 1u);
    EXPECT_THAT(TakePublished(), IsEmpty());
}

TEST_F(EngineDevice, SetDocumentsReachTheIODescriptionAndTheConnectionsOnlyWhole)
{
    const std::string ios = R"([{"id":"1","type":"io","name":"unit","configuration":{"sampleRate":96000}}])";
    const std::string connections =
        R"([{"in":{"io_group_id":"3","channel_id":5},"out":{"io_group_id":"1013","channel_id":1}}])";
    struct Row {
        std::string path;
        std::string value;
        bool bIOs;
        bool bConnections;
    };
    const Row rows[] = {
        {"$", R"({"ios":)" + ios + R"(,"_connections":)" + connections + R"(,"identity":{}})", true, true},
        {"$.ios", ios, true, false},
        {"$._connections", connections, false, true},
        {"$.ios[0]", R"({"id":"1","configuration":{"sampleRate":96000}})", false, false},
        {"$._connections[0]", connections.substr(1, connections.size() - 2), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        StartEngine();
        m_ptrEngine->slotSet(ParseJson(R"({"path":")" + row.path + R"(","value":)" + row.value + "}"));
        EXPECT_EQ(m_ptrEngine->GetMixer()->GetSampleRate(), row.bIOs ? 96000 : 48000);
        bool bConnectionAction = false;
        for (const std::string& set : TakeSets())
            bConnectionAction = bConnectionAction || set.find("_connections\"") != std::string::npos;
        EXPECT_EQ(bConnectionAction, row.bConnections);
    }
}

TEST_F(EngineDevice, OnlyTheExactUpdateCommandPublishesTheTree)
{
    for (const char* command : {"Update", "update ", " update", "", "load_from_factory"}) {
        SCOPED_TRACE(command);
        m_ptrEngine->slotEngine_SendCommand(command);
        EXPECT_THAT(m_ptrLink->Publishes(), IsEmpty());
    }
    m_ptrEngine->slotEngine_SendCommand("update");
    const std::vector<std::string> changes = TakePublished();
    ASSERT_EQ(changes.size(), 1u);
    const SharedJsonDocument change = ParseJson(changes[0]);
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*change, "path")), quarna_test::kRoot);
    EXPECT_EQ(JsonToString(JsonFindMember(*change, "value")), JsonToString(*Tree()));
}

TEST_F(EngineDevice, QueriesAndTheConfigurationRequestAnswerTheLiveTree)
{
    const std::string tree = JsonToString(*Tree());

    SharedJsonDocument answer = ParseJson(R"({"kept":1})");
    EXPECT_TRUE(m_ptrEngine->slotEngine_SendQuery("get_config", answer));
    EXPECT_EQ(JsonToString(*answer), tree);
    EXPECT_THAT(MemberNames(*answer), testing::IsSupersetOf({"onboard_pages", "music", "rotary_button"}));

    for (const char* query : {"get_config ", "GET_CONFIG", "status"}) {
        SCOPED_TRACE(query);
        answer = ParseJson(R"({"kept":1})");
        EXPECT_TRUE(m_ptrEngine->slotEngine_SendQuery(query, answer));
        EXPECT_EQ(JsonToString(*answer), R"({"kept":1})");
    }
    EXPECT_TRUE(m_ptrEngine->slotEngine_SendQuery("get_config", SharedJsonDocument()));

    answer = ParseJson(R"({"kept":1})");
    EXPECT_TRUE(m_ptrEngine->slotEngine_GetConfig(answer));
    EXPECT_THAT(MemberNames(*answer), ElementsAre("path", "value"));
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*answer, "path")), "$._oem_ui_process_engine");
    EXPECT_EQ(JsonToString(JsonFindMember(*answer, "value")), tree);
    EXPECT_FALSE(m_ptrEngine->slotEngine_GetConfig(SharedJsonDocument()));
}

TEST_F(EngineDevice, ConfigurationRequestNamesTheTreeByItsFixedPathUnderAnyRoot)
{
    m_ptrLink = std::make_shared<quarna_test::CRecordingDeviceLink>("$._other_engine");
    m_ptrEngine = MakeEngine();
    ASSERT_TRUE(m_ptrEngine->Init("quarna_desk"));
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(m_ptrEngine->slotEngine_GetConfig(answer));
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*answer, "path")), "$._oem_ui_process_engine");
}

TEST_F(EngineDevice, EachMeterDocumentMakesOneMeterPublication)
{
    m_ptrEngine->slotMeters(ParseJson(
        R"({"value":{"state":{"_modules":[{"id":154,"meters":{"ins":{"levels":[7,8],"levels_hold":[9,9]}}}]}}})"));
    const auto publishes = m_ptrLink->Publishes();
    ASSERT_EQ(publishes.size(), 1u);
    EXPECT_EQ(publishes[0].channel, "/ravenna/monitoring_meters");
    const SharedJsonDocument changes = ParseJson(publishes[0].text);
    EXPECT_EQ(quarna_test::TextAt(*changes, "$[0].path"), "\"" + std::string(quarna_test::kRoot) + ".music_meters\"");
    EXPECT_EQ(quarna_test::TextAt(*changes, "$[0].value.strips[?(@.id==1000)][0].levels"), "[7]");

    m_ptrLink->ClearRecords();
    m_ptrEngine->slotMeters(ParseJson(R"({"value":{}})"));
    EXPECT_THAT(m_ptrLink->Publishes(), IsEmpty());
}

TEST_F(EngineDevice, EveryTickFlipsTheBlinkPhaseOfEveryTrigger)
{
    std::vector<bool> phases;
    for (int tick = 0; tick < 3; ++tick) {
        m_ptrEngine->slotTimeout();
        const bool phase = m_Panel.Key(1)->GetBlinkState();
        for (CQuarna_Trigger* trigger : m_Panel.m_Triggers)
            EXPECT_EQ(trigger->GetBlinkState(), phase) << "tick " << tick;
        phases.push_back(phase);
    }
    EXPECT_NE(phases[0], phases[1]);
    EXPECT_NE(phases[1], phases[2]);
}

} // namespace
