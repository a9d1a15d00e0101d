#include "CRecordingDeviceLink.h"

#include "TestEnvironment.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using quarna_test::CRecordingDeviceLink;

constexpr const char* kTree = R"({"identity":{"name":"desk"},"_oem_ui_process_engine":{"music":{"on":true}},"ios":[1]})";

TEST(CRecordingDeviceLink, RecordsCallsFromSeveralThreads)
{
    CRecordingDeviceLink link;
    constexpr int kThreads = 4;
    constexpr int kCalls = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&link, t] {
            for (int i = 0; i < kCalls; ++i) {
                const std::string n = std::to_string(t * kCalls + i);
                link.Set(CRecordingDeviceLink::ParseDocument(R"({"path":"$.x","value":)" + n + "}"));
                link.Publish("/ravenna/settings", CRecordingDeviceLink::ParseDocument("[" + n + "]"));
                link.SendCommand("command " + n);
                link.Query("query " + n, NewJsonDocument());
            }
        });
    }
    EXPECT_TRUE(link.WaitForSets(kThreads * kCalls));
    EXPECT_TRUE(link.WaitForPublishes(kThreads * kCalls));
    EXPECT_TRUE(link.WaitForCommands(kThreads * kCalls));
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(link.Sets().size(), std::size_t{kThreads * kCalls});
    EXPECT_EQ(link.Queries().size(), std::size_t{kThreads * kCalls});
    const auto publishes = link.Publishes();
    ASSERT_EQ(publishes.size(), std::size_t{kThreads * kCalls});
    EXPECT_EQ(publishes.front().channel, "/ravenna/settings");
    EXPECT_EQ(publishes.front().text, JsonToString(*publishes.front().document));
    EXPECT_TRUE(link.Sets().front().channel.empty());

    link.ClearRecords();
    EXPECT_TRUE(link.Sets().empty());
    EXPECT_FALSE(link.WaitForSets(1, std::chrono::milliseconds(0)));
}

TEST(CRecordingDeviceLink, KeepsTheTextAsItWasWhenRecorded)
{
    CRecordingDeviceLink link;
    SharedJsonDocument change = CRecordingDeviceLink::ParseDocument(R"({"path":"$.a","value":1})");
    link.Set(change);
    change->SetNull();
    ASSERT_EQ(link.Sets().size(), 1u);
    EXPECT_EQ(link.Sets()[0].text, R"({"path":"$.a","value":1})");
    EXPECT_EQ(link.Sets()[0].document.get(), change.get());
}

TEST(CRecordingDeviceLink, AnswersGetConfigFromTheFixture)
{
    CRecordingDeviceLink link;
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_FALSE(link.GetConfig(answer, true));
    EXPECT_FALSE(link.GetEngineConfig(answer));

    link.SetConfigFixture(CRecordingDeviceLink::ParseDocument(kTree));
    ASSERT_TRUE(link.GetConfig(answer, true));
    EXPECT_EQ(JsonToString(*answer), std::string(R"({"path":"$","value":)") + kTree + "}");
    ASSERT_TRUE(link.GetConfig(answer, false));
    EXPECT_EQ(JsonToString(*answer), R"({"path":"$","value":{"identity":{"name":"desk"},"ios":[1]}})");
    ASSERT_TRUE(link.GetEngineConfig(answer));
    EXPECT_EQ(JsonToString(*answer), R"({"music":{"on":true}})");
}

TEST(CRecordingDeviceLink, LoadsTheFixtureFromAFile)
{
    CRecordingDeviceLink link;
    const std::string path = quarna_test::TestHome() + "/device_tree.json";
    EXPECT_FALSE(link.LoadConfigFixture(path));
    std::ofstream(path) << R"({"a":{"b":[{"id":"s","x":1}]}, "broken": )";
    EXPECT_FALSE(link.LoadConfigFixture(path));
    std::ofstream(path) << R"({"a":{"b":[{"id":"s","x":1}]}})";
    ASSERT_TRUE(link.LoadConfigFixture(path));
    SharedJsonDocument answer = NewJsonDocument();
    ASSERT_TRUE(link.GetConfig(answer, true));
    const JsonValue* x = JsonPathFind("$", &JsonFindMember(*answer, "value"), "$.a.b[?(@.id==\"s\")][0].x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(JsonReadInt32(*x), 1);
}

TEST(CRecordingDeviceLink, AnswersQueriesThatItKnows)
{
    CRecordingDeviceLink link;
    link.SetQueryAnswer("$.ios", CRecordingDeviceLink::ParseDocument(R"({"ios":[1,2]})"));
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(link.Query("$.ios", answer));
    EXPECT_EQ(JsonToString(*answer), R"({"ios":[1,2]})");
    EXPECT_FALSE(link.Query("$.other", answer));
    EXPECT_EQ(link.Queries(), (std::vector<std::string>{"$.ios", "$.other"}));
}

TEST(CRecordingDeviceLink, CountsTheOperationsWithoutArguments)
{
    CRecordingDeviceLink link("$._oem_ui_process_engine.fake");
    EXPECT_EQ(link.GetEngineRootPath(), "$._oem_ui_process_engine.fake");
    EXPECT_TRUE(link.Start());
    link.Ready();
    link.EngineLoaded();
    link.EngineLoaded();
    link.EngineIOChanged();
    link.Stop();
    EXPECT_EQ(link.StartCount(), 1);
    EXPECT_EQ(link.ReadyCount(), 1);
    EXPECT_EQ(link.EngineLoadedCount(), 2);
    EXPECT_EQ(link.EngineIOChangedCount(), 1);
    EXPECT_EQ(link.StopCount(), 1);
}

} // namespace
