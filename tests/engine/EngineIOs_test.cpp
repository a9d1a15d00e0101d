// The engine's IO description: the cached IO hierarchy and the IO groups
// declaration, and how the device's connection list becomes matrix
// connections and bus output lists.

#include "EngineTestSupport.h"
#include "StdoutCapture.h"

#include "engine/RavennaInputs.h"
#include "mixer/CAudioPaths.h"
#include "mixer/CMixer.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using quarna_test::EngineTest;
using quarna_test::ParseJson;
using quarna_test::StdoutCapture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace engine = oem_ui_process::music_engine;

constexpr const char* kColors = R"("#ff8888|#ff8888")";
constexpr const char* kChannelState = R"("state":{"_status":1,"audio_data_format":0})";

std::string Channel(int id, const std::string& name)
{
    return R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"(",)" + kChannelState + "}";
}

std::string Connection(const std::string& inGroup, int inChannel, const std::string& outGroup, int outChannel,
                       const std::string& extra = R"(,"engine_private":true)")
{
    return R"({"in":{"io_group_id":")" + inGroup + R"(","channel_id":)" + std::to_string(inChannel) +
           R"(},"out":{"io_group_id":")" + outGroup + R"(","channel_id":)" + std::to_string(outChannel) + "}" + extra +
           "}";
}

class EngineIOs : public EngineTest {
protected:
    std::string IOsText()
    {
        SharedJsonDocument answer = NewJsonDocument();
        EXPECT_TRUE(m_ptrEngine->slotEngine_GetIOs(answer));
        return JsonToString(*answer);
    }

    std::vector<std::string> Members(const char* member)
    {
        std::vector<std::string> values;
        const SharedJsonDocument ios = ParseJson(IOsText());
        for (const JsonValue& group : ios->GetArray())
            values.push_back(JsonReadStdString(JsonFindMember(group, member)));
        return values;
    }

    // The connection actions that one ApplyConnections over the list sent;
    // the mixer's own path documents are left out.
    std::vector<std::string> Apply(const std::string& list)
    {
        TakeSets();
        m_ptrEngine->ApplyConnections(*ParseJson(list));
        std::vector<std::string> actions;
        for (const std::string& set : TakeSets()) {
            if (set.find("_connections\"") != std::string::npos)
                actions.push_back(set);
        }
        return actions;
    }

    // Plays the device: applies the engine's action to the connection list
    // and hands the new list back, until the engine asks for nothing more.
    std::vector<std::string> Converge(std::vector<std::string> list, int& rounds)
    {
        for (rounds = 0; rounds < 10; ++rounds) {
            const std::vector<std::string> sets = Apply("[" + Join(list) + "]");
            if (sets.empty())
                break;
            EXPECT_EQ(sets.size(), 1u);
            const SharedJsonDocument action = ParseJson(sets[0]);
            const std::string path = JsonReadStdString(JsonFindMember(*action, "path"));
            for (const JsonValue& connection : JsonFindMember(*action, "value").GetArray()) {
                const std::string text = JsonToString(connection);
                if (path == "$.actions.create_connections") {
                    list.push_back(text);
                } else {
                    EXPECT_EQ(path, "$.actions.delete_connections");
                    const auto it = std::find(list.begin(), list.end(), text);
                    EXPECT_NE(it, list.end()) << text;
                    if (it != list.end())
                        list.erase(it);
                }
            }
        }
        return list;
    }

    static std::string Join(const std::vector<std::string>& texts)
    {
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : ",") + text;
        return joined;
    }

    static std::string Sets(const std::string& path, const std::vector<std::string>& connections)
    {
        return R"({"path":")" + path + R"(","value":[)" + Join(connections) + "]}";
    }
};

TEST_F(EngineIOs, HierarchyHoldsTheDawGroupsThenAes67ThenTheBusOutputs)
{
    StartEngine();
    const std::vector<std::string> busIds = {"1000", "1001", "1002", "1003", "1004", "1005",
                                             "1006", "1007", "1008", "1009", "1010", "1011"};
    std::vector<std::string> ids = {"1012", "1013", "1014", "1015", "1016", "1017"};
    ids.insert(ids.end(), busIds.begin(), busIds.end());
    EXPECT_EQ(Members("id"), ids);
    EXPECT_EQ(Members("name"), (std::vector<std::string>{"DAW", "AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "MIX",
                                                         "M-ALT", "CUE1", "CUE2", "CUE3", "CUE4", "CUE5", "REV",
                                                         "DYN", "SND1", "SND2", "SND3"}));

    const SharedJsonDocument ios = ParseJson(IOsText());
    ASSERT_EQ(ios->Size(), 18u);
    const std::string stereo = Channel(0, "L") + "," + Channel(1, "R");
    EXPECT_EQ(JsonToString((*ios)[1]), R"({"name":"AUX1","id":"1013","type":"processor",)"
                                       R"("outs_hierarchy":"DAW Playback","outs_hierarchy_color":)" +
                                           std::string(kColors) + R"(,"ins":[],"outs":[)" + stereo + "]}");
    EXPECT_EQ(JsonToString((*ios)[17]), R"({"name":"SND3","id":"1011","type":"processor",)"
                                        R"("ins_hierarchy":"Busses Outputs","ins_hierarchy_color":)" +
                                            std::string(kColors) + R"(,"ins":[)" + stereo + R"(],"outs":[]})");

    // Four active AES67 inputs: the AES67 group comes seventh, one channel
    // per input, named from 1.
    engine::g_nActiveRavennaInputs = 4;
    m_ptrEngine->BuildIOHierarchy();
    ids.insert(ids.begin() + 6, "1018");
    EXPECT_EQ(Members("id"), ids);
    const SharedJsonDocument withAes67 = ParseJson(IOsText());
    EXPECT_EQ(JsonToString((*withAes67)[6]),
              R"({"name":"Generic AES67","id":"1018","type":"processor","outs_hierarchy":"Additional Inputs",)"
              R"("outs_hierarchy_color":)" +
                  std::string(kColors) + R"(,"ins":[],"outs":[)" + Channel(0, "1") + "," + Channel(1, "2") + "," +
                  Channel(2, "3") + "," + Channel(3, "4") + "]}");
}

TEST_F(EngineIOs, InitDeclaresTheIOGroupsToTheDevice)
{
    const auto declaration = [this] {
        std::vector<std::string> found;
        for (const auto& record : m_ptrLink->Sets()) {
            if (record.text.find("set_engine_ios_info") != std::string::npos)
                found.push_back(record.text);
        }
        m_ptrLink->ClearRecords();
        return found;
    };
    const std::string outs = R"("out_groups_id":[1000,1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011],)"
                             R"("out_exclusive_groups_id":[],"active_exclusive_group_id":-1}})";

    m_ptrEngine = MakeEngine();
    ASSERT_TRUE(m_ptrEngine->Init("quarna_desk"));
    EXPECT_THAT(declaration(), ElementsAre(R"({"path":"$.actions.set_engine_ios_info","value":)"
                                           R"({"in_groups_id":[1012,1013,1014,1015,1016,1017],)" +
                                           outs));

    engine::g_nActiveRavennaInputs = 2;
    m_ptrEngine = MakeEngine();
    ASSERT_TRUE(m_ptrEngine->Init("quarna_desk"));
    EXPECT_THAT(declaration(), ElementsAre(R"({"path":"$.actions.set_engine_ios_info","value":)"
                                           R"({"in_groups_id":[1012,1013,1014,1015,1016,1017,1018],)" +
                                           outs));
}

TEST_F(EngineIOs, DawPlaybackConnectionAsksForThreeMatrixConnectionsOnce)
{
    StartEngine();
    const std::string device = Connection("3", 5, "1013", 1, R"(,"id":"c1")");
    const std::vector<std::string> wanted = {Connection("3", 5, "50", 21), Connection("3", 5, "51", 21),
                                             Connection("3", 5, "52", 21)};
    EXPECT_THAT(Apply("[" + device + "]"), ElementsAre(Sets("$.actions.create_connections", wanted)));

    // Listed by the device under ids of its own and without the private
    // flag: nothing is missing, nothing is sent.
    EXPECT_THAT(Apply("[" + device + "," + Connection("3", 5, "50", 21, R"(,"id":"a")") + "," +
                      Connection("3", 5, "51", 21, R"(,"engine_private":false,"id":"b")") + "," +
                      Connection("3", 5, "52", 21, R"(,"id":"c")") + "]"),
                IsEmpty());
}

TEST_F(EngineIOs, StaleMatrixConnectionsAreDeletedFirstAndTheListConverges)
{
    StartEngine();
    const std::string device = Connection("3", 5, "1013", 1);
    const std::string stale = Connection("7", 0, "51", 20);
    const std::string delayed = Connection("3", 5, "52", 21, R"(,"delay":5,"engine_private":true)");

    // One action per call: the deletion alone, though creations wait.
    EXPECT_THAT(Apply("[" + device + "," + stale + "," + delayed + "]"),
                ElementsAre(Sets("$.actions.delete_connections", {stale, delayed})));

    int rounds = 0;
    const std::vector<std::string> final = Converge({device, stale, delayed}, rounds);
    EXPECT_EQ(rounds, 2);
    EXPECT_THAT(final, ElementsAre(device, Connection("3", 5, "50", 21), Connection("3", 5, "51", 21),
                                   Connection("3", 5, "52", 21)));

    // A connection that is no longer wanted goes without a replacement;
    // connections outside the matrix DAW channels are never touched.
    const std::string foreign = Connection("3", 5, "50", 17);
    EXPECT_THAT(Apply("[" + foreign + "," + Connection("3", 5, "50", 21) + "]"),
                ElementsAre(Sets("$.actions.delete_connections", {Connection("3", 5, "50", 21)})));
}

TEST_F(EngineIOs, BusOutputConnectionsReachTheMixer)
{
    StartEngine();
    const engine::CAudioPaths& paths = m_ptrEngine->GetMixer()->GetAudioPaths();
    using Destination = engine::CAudioPaths::BusOutput;

    // Bus 1 right into a physical output, bus 0 left into DAW playback
    // (both tables), bus 2 right into the AES67 group while none is active
    // (kept as a bus output), a bus channel that does not exist (ignored).
    const std::vector<std::string> sets = Apply("[" + Connection("1001", 1, "6", 3) + "," +
                                                Connection("1000", 0, "1012", 1) + "," +
                                                Connection("1002", 1, "1018", 0) + "," +
                                                Connection("1003", 2, "6", 0) + "]");
    EXPECT_EQ(paths.GetBusOutputList(3), (std::vector<Destination>{{6, 3}}));
    EXPECT_EQ(paths.GetBusOutputList(0), (std::vector<Destination>{{1012, 1}}));
    EXPECT_EQ(paths.GetBusOutputList(5), (std::vector<Destination>{{1018, 0}}));
    for (const int column : {1, 2, 4, 6, 7})
        EXPECT_THAT(paths.GetBusOutputList(column), IsEmpty()) << column;
    EXPECT_THAT(sets, testing::Contains(Sets("$.actions.create_connections",
                                             {Connection("1000", 0, "50", 19), Connection("1000", 0, "51", 19),
                                              Connection("1000", 0, "52", 19)})));

    // With AES67 inputs active the AES67 group is a destination of its own.
    engine::g_nActiveRavennaInputs = 2;
    Apply("[" + Connection("1002", 1, "1018", 0) + "]");
    EXPECT_THAT(paths.GetBusOutputList(5), IsEmpty());
}

TEST_F(EngineIOs, ConnectionWithAnUnreadableGroupIsSkippedAlone)
{
    StartEngine();
    const engine::CAudioPaths& paths = m_ptrEngine->GetMixer()->GetAudioPaths();
    for (const char* group : {"3x", "", " 3", "+3", "99999999999", "0x10"}) {
        SCOPED_TRACE(group);
        StdoutCapture capture;
        // The unreadable source must not reach the matrix as group 3 (or 0),
        // and an unreadable destination must not become a bus output.
        EXPECT_THAT(Apply("[" + Connection(group, 5, "1013", 1) + "," + Connection("1004", 0, group, 2) + "," +
                          Connection("1001", 1, "6", 3) + "]"),
                    IsEmpty());
        EXPECT_THAT(capture.Text(), HasSubstr("unreadable io_group_id"));
        EXPECT_THAT(paths.GetBusOutputList(8), IsEmpty());
        EXPECT_EQ(paths.GetBusOutputList(3), (std::vector<engine::CAudioPaths::BusOutput>{{6, 3}}));
    }

    // Members that are missing or of another type read -1 and the rest of
    // the list is still handled.
    EXPECT_THAT(Apply(R"([5,{"in":3},{"out":{"io_group_id":1013,"channel_id":1}},)" + Connection("3", 5, "1013", 1) +
                      "]"),
                ElementsAre(Sets("$.actions.create_connections", {Connection("3", 5, "50", 21),
                                                                  Connection("3", 5, "51", 21),
                                                                  Connection("3", 5, "52", 21)})));
}

} // namespace
