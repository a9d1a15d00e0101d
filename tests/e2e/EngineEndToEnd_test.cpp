// The music engine end to end: the simulator plays the device engine
// process on the local channel and starts first, the headless engine host
// attaches to it, and the tests read what went over the channel from the
// simulator's record of it.
//
// Ordering, not time, tells when the engine has dealt with something: the
// engine handles the device's documents and configure requests one after
// the other on its main thread, so once the answer to a probe (a configure
// that the engine publishes) is recorded, everything sent before the probe
// has had its effect.

#include "EngineHostProcess.h"
#include "LocalSimulatorProcess.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using quarna_test::EngineHostProcess;
using quarna_test::JsonLineTest;
using quarna_test::LocalSimulatorProcess;

const std::string kRoot = "$._oem_ui_process_engine";
const std::string kSendGainPath = kRoot + ".music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";

std::string Text(const JsonValue& value, const char* name)
{
    const JsonValue& member = JsonFindMember(value, name);
    return member.IsString() ? JsonReadStdString(member) : std::string();
}

std::string DocumentPath(const JsonValue& line)
{
    return Text(JsonFindMember(line, "document"), "path");
}

JsonLineTest PublishedOn(const std::string& channel)
{
    return [channel](const JsonValue& line) {
        return LocalSimulatorProcess::Received(107)(line) && Text(line, "channel") == channel;
    };
}

// What the engine publishes on its one-second tick: the key states after
// any change of theirs (a load changes them) and, on the first tick, the
// power supply that it reads. It answers nothing that was sent, and may fall
// between any send and its probe.
bool IsTickPublication(const JsonValue& line)
{
    const JsonValue& document = JsonFindMember(line, "document");
    if (!PublishedOn("/ravenna/settings")(line) || !document.IsArray() || document.Empty())
        return false;
    for (const JsonValue& change : document.GetArray()) {
        const std::string path = Text(change, "path");
        if (path != kRoot + ".remote_hw_event" && path != kRoot + ".quarna_settings")
            return false;
    }
    return true;
}

bool IsMatrixWrite(const JsonValue& line)
{
    const std::string path = DocumentPath(line);
    return LocalSimulatorProcess::Received(102)(line) && path.rfind("$._modules[?(@.id==5", 0) == 0 &&
           path.size() > 6 && path.compare(path.size() - 6, 6, "nodes!") == 0;
}

bool IsConnectionAction(const JsonValue& line)
{
    const std::string path = DocumentPath(line);
    return LocalSimulatorProcess::Received(102)(line) &&
           (path == "$.actions.create_connections" || path == "$.actions.delete_connections");
}

bool IsDeviceWrite(const JsonValue& line)
{
    return LocalSimulatorProcess::Received(102)(line);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

class EngineEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
        ASSERT_TRUE(m_sim.Start(SimulatorArguments())) << m_sim.Transcript();
    }

    virtual std::vector<std::string> SimulatorArguments() const { return {"--music"}; }

    void TearDown() override
    {
        if (m_host) {
            EXPECT_EQ(m_host->Terminate(), 0);
        }
        m_host.reset();
        if (!m_bSimulatorGone) {
            EXPECT_EQ(m_sim.Quit(), 0);
        }
    }

    // The host is attached once the simulator has its ready message.
    void StartHost()
    {
        m_host = std::make_unique<EngineHostProcess>();
        ASSERT_TRUE(m_host->Start(quarna_test::TestHome() + "/engine-" + std::to_string(++m_nHosts) + ".jsonl"));
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(100))) << m_sim.Transcript();
    }

    // Starts the host and waits until the engine has loaded "main" (a
    // missing file first brings the factory state) and published its tree.
    void StartAndLoad()
    {
        StartHost();
        const SharedJsonDocument folder = m_sim.Next(LocalSimulatorProcess::AutoSend("storage_dir"));
        ASSERT_TRUE(folder) << m_sim.Transcript();
        m_strStorageDir = Text(*folder, "reply");
        ASSERT_FALSE(m_strStorageDir.empty());
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(109))) << m_sim.Transcript();
        if (!m_bFileExpected) {
            ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(109))) << m_sim.Transcript();
        }
        Probe();
    }

    // A configure that the engine publishes, and its publication: the
    // engine has handled everything that the simulator sent before. The
    // probe's own answer is taken too.
    void Probe()
    {
        const std::string value = R"({"strips_scroll_pos":)" + std::to_string(++m_nProbe) + "}";
        ASSERT_TRUE(m_sim.Send(R"({"send":"configure","doc":{"path":")" + kRoot +
                               R"(.onboard_pages.Music_MonitorWidget","value":)" + value + "}}"));
        const SharedJsonDocument published = m_sim.Next([&](const JsonValue& line) {
            return PublishedOn("/ravenna/settings")(line) &&
                   JsonToString(JsonFindMember(line, "document")).find(value) != std::string::npos;
        });
        ASSERT_TRUE(published) << m_sim.Transcript();
        // The simulator reports a send once the engine has taken it, and the
        // engine may publish before that report is written: on a busy
        // machine the publication comes first. Once the simulator is idle
        // every report is in, and the probe's, sent last, is the last one.
        ASSERT_TRUE(m_sim.Send(R"({"idle":30000})"));
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Answer("idle"))) << m_sim.Transcript();
        ASSERT_TRUE(m_sim.TakeLast(LocalSimulatorProcess::Answer("send"))) << m_sim.Transcript();
    }

    // The lines that passed `test` before the answer to a new probe.
    std::vector<SharedJsonDocument> UntilProbe(const JsonLineTest& test)
    {
        Probe();
        return m_sim.TakeAll(test);
    }

    void Send(const std::string& line)
    {
        const SharedJsonDocument answer = m_sim.Do(line);
        ASSERT_TRUE(answer) << m_sim.Transcript();
        ASSERT_EQ(JsonToString(JsonFindMember(*answer, "rc")), "0") << JsonToString(*answer);
    }

    void ConfigureSendGain(int gain)
    {
        Send(R"({"send":"configure","doc":{"path":")" + kSendGainPath + R"(","value":{"gain":)" +
             std::to_string(gain) + "}}}");
    }

    std::string EngineFile() const { return m_strStorageDir + "engine_main.cfg"; }

    LocalSimulatorProcess m_sim;
    std::unique_ptr<EngineHostProcess> m_host;
    std::string m_strStorageDir;
    bool m_bFileExpected = false;
    bool m_bSimulatorGone = false;
    int m_nProbe = 100;
    int m_nHosts = 0;
};

TEST_F(EngineEndToEnd, StartsInOrderAndLoadsTheFactoryState)
{
    StartAndLoad();

    // Before ready: the engine's IO groups and the reverb module.
    const std::vector<SharedJsonDocument> all = m_sim.Seen([](const JsonValue&) { return true; });
    std::vector<std::string> order;
    for (const SharedJsonDocument& line : all) {
        if (LocalSimulatorProcess::Received(100)(*line))
            order.push_back("ready");
        else if (LocalSimulatorProcess::Received(102)(*line) && order.size() < 8)
            order.push_back(DocumentPath(*line));
    }
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"$._modules[?(@.id==11)][0].actions.set_multichannel_format",
                                        "$._modules[?(@.id==11)][0].actions.add_plugin",
                                        "$.actions.set_engine_ios_info", "ready"}));

    // No file: the engine asks for the factory state, the simulator writes
    // it and loads again.
    const std::vector<SharedJsonDocument> commands = m_sim.Seen(LocalSimulatorProcess::Received(103));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(Text(*commands[0], "command"), "load_from_factory");
    EXPECT_EQ(m_sim.Seen(LocalSimulatorProcess::AutoSend("load")).size(), 2u);

    // The factory load rebuilt the mixer on the device: the six matrix
    // modules written whole, the audio paths created, the tree published.
    std::set<std::string> matrices;
    for (const SharedJsonDocument& line : m_sim.Seen(IsMatrixWrite))
        matrices.insert(DocumentPath(*line));
    EXPECT_EQ(matrices.size(), 6u);
    EXPECT_FALSE(m_sim.Seen(LocalSimulatorProcess::ReceivedSet("$.actions.create_path")).empty());
    bool bTreePublished = false;
    for (const SharedJsonDocument& line : m_sim.Seen(PublishedOn("/ravenna/settings")))
        bTreePublished = bTreePublished || JsonToString(JsonFindMember(*line, "document"))
                                                   .find(R"({"path":")" + kRoot + R"(","value":{)") !=
                                               std::string::npos;
    EXPECT_TRUE(bTreePublished);
    // The host shows what the engine publishes.
    const std::vector<std::string> printed = m_host->Lines();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0], R"({"ready":"engine"})");
    EXPECT_GT(printed.size(), 1u);
    EXPECT_EQ(m_sim.Seen(LocalSimulatorProcess::Received(109)).size(), 2u);
}

TEST_F(EngineEndToEnd, PeerGroupsAndConnectionsConverge)
{
    // The tree that the simulator publishes after the first load (its peer
    // IO groups, its connections) starts the exchange: one create or delete
    // per publication of the list, the simulator republishing the list after
    // each, until a probe finds that the engine asked for nothing more.
    StartAndLoad();
    std::size_t rounds = 0;
    while (rounds < 100 && !UntilProbe(IsConnectionAction).empty())
        ++rounds;
    EXPECT_LT(rounds, 100u) << "no convergence";
    const std::size_t actions = m_sim.Seen(IsConnectionAction).size();
    EXPECT_GT(actions, 0u);
    EXPECT_EQ(m_sim.Seen(LocalSimulatorProcess::AutoSend("publish")).size(), actions + 1)
        << "the tree, then the list after every action";

    // The converged state asks for nothing, as a list or as a whole tree.
    Send(R"({"publish_tree":"$._connections"})");
    EXPECT_TRUE(UntilProbe(IsConnectionAction).empty());
    Send(R"({"publish_tree":"$"})");
    EXPECT_TRUE(UntilProbe(IsConnectionAction).empty());
}

TEST_F(EngineEndToEnd, EachMeterDocumentIsPublishedOnce)
{
    StartAndLoad();
    m_sim.TakeAll(PublishedOn("/ravenna/monitoring_meters"));
    // One at a time, as the device's tick sends them: snapshots that queue
    // up behind a busy engine are coalesced, the newest wins.
    for (int tick = 0; tick < 5; ++tick) {
        SCOPED_TRACE(tick);
        const SharedJsonDocument done = m_sim.Do(R"({"meters":1})");
        ASSERT_TRUE(done) << m_sim.Transcript();
        EXPECT_EQ(JsonToString(*done), R"({"ok":"meters","sent":1,"failed":0})");
        const std::vector<SharedJsonDocument> meters = UntilProbe(PublishedOn("/ravenna/monitoring_meters"));
        ASSERT_EQ(meters.size(), 1u);
        EXPECT_NE(JsonToString(JsonFindMember(*meters[0], "document")).find(kRoot + ".music_meters"),
                  std::string::npos);
    }
}

TEST_F(EngineEndToEnd, SendGainConfigureWritesTwoNodesAndPublishesOnce)
{
    StartAndLoad();
    m_sim.TakeAll(IsDeviceWrite);
    m_sim.TakeAll(PublishedOn("/ravenna/settings"));
    ConfigureSendGain(-100);
    Probe();
    const std::vector<SharedJsonDocument> writes = m_sim.TakeAll(IsDeviceWrite);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(IsMatrixWrite(*writes[0])) << JsonToString(*writes[0]);
    EXPECT_EQ(JsonFindMember(JsonFindMember(*writes[0], "document"), "value").MemberCount(), 2u);
    // The probe took its own publication; the change's is left.
    const std::vector<SharedJsonDocument> published = m_sim.TakeAll(
        [](const JsonValue& line) { return PublishedOn("/ravenna/settings")(line) && !IsTickPublication(line); });
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(JsonToString(JsonFindMember(*published[0], "document")),
              R"([{"path":")" + kSendGainPath + R"(","value":{"gain":-100}}])");
}

TEST_F(EngineEndToEnd, AFloodOfChangesEndsInTheLastOneOnEveryNode)
{
    // The state that the last change alone gives every matrix node, taken
    // from a first write of it.
    const auto fold = [](const std::vector<SharedJsonDocument>& writes) {
        std::map<std::string, std::string> nodes;
        for (const SharedJsonDocument& line : writes) {
            const JsonValue& document = JsonFindMember(*line, "document");
            const JsonValue& value = JsonFindMember(document, "value");
            if (!value.IsObject())
                continue;
            for (const auto& member : value.GetObject())
                nodes[DocumentPath(*line) + " " + JsonReadStdString(member.name)] = JsonToString(member.value);
        }
        return nodes;
    };
    const int last = -170;
    StartAndLoad();
    m_sim.TakeAll(IsMatrixWrite);
    ConfigureSendGain(last);
    Probe();
    const std::map<std::string, std::string> expected = fold(m_sim.TakeAll(IsMatrixWrite));
    ASSERT_FALSE(expected.empty());

    // Sent without waiting for the engine: far more than it handles at once.
    const int changes = 1500;
    for (int n = 0; n < changes; ++n) {
        const int gain = n == changes - 1 ? last : (n % 2 == 0 ? -100 : -200);
        ASSERT_TRUE(m_sim.Send(R"({"send":"configure","doc":{"path":")" + kSendGainPath + R"(","value":{"gain":)" +
                               std::to_string(gain) + "}}}"));
    }
    Probe();
    const std::vector<SharedJsonDocument> answers = m_sim.TakeAll(LocalSimulatorProcess::Answer("send"));
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(changes));
    for (const SharedJsonDocument& answer : answers)
        ASSERT_EQ(JsonToString(JsonFindMember(*answer, "rc")), "0") << JsonToString(*answer);

    const std::vector<SharedJsonDocument> writes = m_sim.TakeAll(IsMatrixWrite);
    ASSERT_FALSE(writes.empty());
    std::map<std::string, std::string> state = fold(writes);
    EXPECT_EQ(state, expected);
    // The engine's own tree ends on the last change as well.
    std::string published;
    for (const SharedJsonDocument& line : m_sim.TakeAll(PublishedOn("/ravenna/settings"))) {
        const std::string text = JsonToString(JsonFindMember(*line, "document"));
        if (text.find(kSendGainPath) != std::string::npos)
            published = text;
    }
    EXPECT_EQ(published, R"([{"path":")" + kSendGainPath + R"(","value":{"gain":)" + std::to_string(last) + "}}]");
}

TEST_F(EngineEndToEnd, SaveKeepsTheStateAndARestartedHostRestoresIt)
{
    const auto gainIn = [](const std::string& path) {
        JsonDocument stored;
        if (!JsonParse(stored, ReadFile(path)))
            return std::string("unreadable");
        const JsonValue* gain = JsonPathFind("$", static_cast<const JsonValue*>(&stored),
                                             "$.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0].gain");
        return gain ? JsonToString(*gain) : std::string("absent");
    };

    // The factory state is the first engine_main.cfg; each save keeps the
    // one before as the backup.
    StartAndLoad();
    ASSERT_TRUE(Exists(EngineFile()));
    EXPECT_EQ(gainIn(EngineFile()), "absent");
    ConfigureSendGain(-120);
    Send(R"({"send":"save","name":"main"})");
    Probe();
    EXPECT_EQ(gainIn(EngineFile()), "-120");
    EXPECT_EQ(gainIn(EngineFile() + ".bak"), "absent");

    ConfigureSendGain(-90);
    Send(R"({"send":"save","name":"main"})");
    Probe();
    EXPECT_EQ(gainIn(EngineFile()), "-90");
    EXPECT_EQ(gainIn(EngineFile() + ".bak"), "-120");

    // A new host loads the saved state.
    EXPECT_EQ(m_host->Terminate(), 0);
    m_bFileExpected = true;
    m_sim.TakeAll(PublishedOn("/ravenna/settings"));
    StartAndLoad();
    EXPECT_EQ(m_sim.Seen(LocalSimulatorProcess::Received(103)).size(), 1u) << "no second factory load";
    std::string restored = "no tree published";
    for (const SharedJsonDocument& line : m_sim.TakeAll(PublishedOn("/ravenna/settings"))) {
        const JsonValue& document = JsonFindMember(*line, "document");
        if (!document.IsArray() || document.Empty() || Text(document[0], "path") != kRoot)
            continue;
        const JsonValue* gain = JsonPathFind("$", &JsonFindMember(document[0], "value"),
                                             "$.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0].gain");
        restored = gain ? JsonToString(*gain) : "absent";
    }
    EXPECT_EQ(restored, "-90");
}

struct MalformedCase {
    const char* name;
    const char* line; // driver line
    // Publications on this channel are expected (meters are published
    // whatever modules they carry); "" for none.
    const char* publishes;
};

const MalformedCase kMalformedCases[] = {
    {"IosNotAnArray", R"({"publish":"/ravenna/settings","doc":{"path":"$.ios","value":{"id":"2000"}}})", ""},
    {"TreeWithIosTextAndConnectionsObject",
     R"({"publish":"/ravenna/settings","doc":{"path":"$","value":{"ios":"x","_connections":{"a":1}}}})", ""},
    {"ConnectionsNotAList", R"({"publish":"/ravenna/settings","doc":{"path":"$._connections","value":7}})", ""},
    {"MetersNotAnObject", R"({"publish":"/ravenna/meter","doc":{"path":"$","value":[1,2]}})", ""},
    {"MetersOfUnknownModulesAndWrongTypes",
     R"({"publish":"/ravenna/meter","doc":{"path":"$","value":{"state":{"_modules":[{"id":9999,"meters":{"ins":)"
     R"({"levels":[1,2],"levels_hold":[1,2]}}},{"id":53,"meters":{"ins":{"levels":"x","levels_hold":[null,"a"]}}},)"
     R"({"id":"54","meters":7},{"id":154,"meters":{"ins":{"levels":[1.5,"a",null],"levels_hold":[]}}}]}}}})",
     "/ravenna/monitoring_meters"},
    // The peer states are published with every status document.
    {"StatusOfWrongTypes",
     R"({"publish":"/ravenna/status","doc":{"path":"$","value":{"_modules":[{"id":"0","state":{"temperature":"hot"}},)"
     R"({"id":2000,"state":{"peering":{"code":true}}},{"id":2001,"state":7}]}}})",
     "/ravenna/settings"},
    {"ConfigurePathNotText", R"({"send":"configure","doc":{"path":7,"value":{"gain":0}}})", ""},
    {"ConfigureOfTheRootItself", R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine","value":{}}})", ""},
    {"ConfigureOfUnknownSection",
     R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.music.no_such_thing","value":{"a":1}}})", ""},
};

TEST_F(EngineEndToEnd, MalformedDocumentsLeaveTheEngineServing)
{
    StartAndLoad();
    for (const MalformedCase& c : kMalformedCases) {
        SCOPED_TRACE(c.name);
        m_sim.TakeAll([](const JsonValue&) { return true; });
        Send(c.line);
        Probe();
        EXPECT_TRUE(m_sim.TakeAll(IsDeviceWrite).empty());
        for (const SharedJsonDocument& line : m_sim.TakeAll(LocalSimulatorProcess::Received(107))) {
            if (!IsTickPublication(*line)) {
                EXPECT_EQ(Text(*line, "channel"), c.publishes) << JsonToString(*line);
            }
        }
    }
    // Still whole: a send gain change works as before.
    ConfigureSendGain(-50);
    Probe();
    EXPECT_EQ(m_sim.TakeAll(IsMatrixWrite).size(), 1u);
}

// How the host ends: SIGTERM, the engine process's shutdown request, and the
// engine process going away. Without the music scenario: a host in the
// middle of a load would wait out a time-out for each of its documents.
class EngineHostEnds : public EngineEndToEnd {
protected:
    std::vector<std::string> SimulatorArguments() const override { return {}; }
};

TEST_F(EngineHostEnds, OnTerminationShutdownAndALostLink)
{
    StartHost();
    EXPECT_EQ(m_host->Terminate(), 0) << m_host->Transcript();

    StartHost();
    Send(R"({"send":"shutdown"})");
    EXPECT_EQ(m_host->AwaitExit(), 0) << m_host->Transcript();

    // The engine process's stop message, which the channel reserves for
    // ending it: the host is deaf from then on and must not run on.
    StartHost();
    Send(R"({"send":"raw","type":4294967295,"size":0})");
    EXPECT_EQ(m_host->AwaitExit(), 3) << m_host->Transcript();
    EXPECT_NE(m_host->Trace().find("The engine channel has stopped"), std::string::npos) << m_host->Trace();

    StartHost();
    m_bSimulatorGone = true;
    EXPECT_EQ(m_sim.Quit(), 0);
    EXPECT_EQ(m_host->AwaitExit(), 0) << m_host->Transcript();
    m_host.reset();
}

} // namespace
