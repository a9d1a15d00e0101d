// The simulated device that runs the music engine, in this process with the
// real engine as its child, tried as remote clients on the network would:
// writes faster than the engine takes them and a save just before a reboot,
// an engine that ignores SIGTERM, connection actions far beyond the
// device's bounds, a hostile collection write, reboot after reboot, a
// reboot asked for the moment the device serves again.

#include "LiveHeap.h"
#include "LocalSimulatorProcess.h"
#include "RawHttpClient.h"
#include "SimChildProcess.h"
#include "SimCometdService.h"
#include "SimDeviceTree.h"
#include "SimMusicDevice.h"
#include "SimOutput.h"
#include "SimulatorProcess.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using quarna_test::RawHttpClient;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous for a loaded machine; a broken device takes minutes or never
// answers.
constexpr auto kAnswer = 30s;
constexpr auto kRestart = 90s;

const char* const kSendPath = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==%d)][0]";

std::string SendPath(int send)
{
    char path[160];
    std::snprintf(path, sizeof path, kSendPath, send);
    return path;
}

constexpr const char* kBusPath = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==1)][0]";

// An object of `count` members no device or engine knows, after `first`
// (members' text, may be empty).
std::string WideObject(int count, const std::string& first)
{
    std::string text = "{" + first;
    for (int i = 0; i < count; ++i) {
        text += text.size() > 1 ? ",\"w" : "\"w";
        text += std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

std::string Post(const std::string& body)
{
    return "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

SharedJsonDocument Body(const std::string& reply)
{
    const std::size_t headEnd = reply.find("\r\n\r\n");
    if (reply.compare(0, 13, "HTTP/1.1 200 ") != 0 || headEnd == std::string::npos)
        return SharedJsonDocument();
    SharedJsonDocument document = NewJsonDocument();
    if (!JsonParse(*document, reply.substr(headEnd + 4)) || !document->IsArray() || document->Empty())
        return SharedJsonDocument();
    return document;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A remote client of the device on one connection: each call sends one
// request and waits for its reply.
class Client {
public:
    bool Open(std::uint16_t port)
    {
        if (!m_http.Connect(port))
            return false;
        const SharedJsonDocument reply = Exchange(
            R"([{"channel":"/meta/handshake","version":"1.0","supportedConnectionTypes":["long-polling"],"id":"1"}])");
        if (!reply || !JsonFindMember((*reply)[0], "successful").IsTrue())
            return false;
        m_strId = JsonReadStdString(JsonFindMember((*reply)[0], "clientId"));
        return !m_strId.empty();
    }
    // The reply's body, or an empty handle when none came within `deadline`.
    SharedJsonDocument Exchange(const std::string& body, std::chrono::milliseconds deadline = kAnswer)
    {
        if (!Send(body))
            return SharedJsonDocument();
        return Reply(deadline);
    }
    bool Send(const std::string& body) { return m_http.Send(Post(body)); }
    // The whole reply, whatever its status; empty when none came.
    std::string RawExchange(const std::string& body)
    {
        return Send(body) ? m_http.ReadReply(RawHttpClient::In(kAnswer)) : std::string();
    }
    SharedJsonDocument Reply(std::chrono::milliseconds deadline = kAnswer)
    {
        return Body(m_http.ReadReply(RawHttpClient::In(deadline)));
    }
    // A message on `channel` with `data` (JSON text), this client's.
    std::string Message(const std::string& channel, const std::string& data) const
    {
        return R"([{"channel":")" + channel + R"(","clientId":")" + m_strId + R"(","id":"m","data":)" + data + "}]";
    }
    bool Acknowledged(const std::string& channel, const std::string& data)
    {
        const SharedJsonDocument reply = Exchange(Message(channel, data));
        return reply && JsonFindMember((*reply)[0], "successful").IsTrue();
    }
    bool Command(const std::string& command)
    {
        return Acknowledged("/service/ravenna/commands", R"({"command":")" + command + "\"}");
    }
    bool Write(const std::string& path, const std::string& value)
    {
        return Acknowledged("/service/ravenna/settings", R"({"path":")" + path + R"(","value":)" + value + "}");
    }
    // The query's answer, as the device answers it.
    SharedJsonDocument Query(const std::string& query, std::chrono::milliseconds deadline = kAnswer)
    {
        return Exchange(Message("/service/ravenna/query", R"({"query":")" + query + "\"}"), deadline);
    }
    bool Subscribe(const std::string& channel)
    {
        return static_cast<bool>(Exchange(R"([{"channel":"/meta/subscribe","subscription":")" + channel +
                                          R"(","clientId":")" + m_strId + R"(","id":"s"}])"));
    }
    // One long poll: what the device delivered, or an empty handle.
    SharedJsonDocument Poll()
    {
        return Exchange(R"([{"channel":"/meta/connect","connectionType":"long-polling","clientId":")" + m_strId +
                        R"(","id":"c"}])");
    }
    const std::string& Id() const { return m_strId; }

private:
    RawHttpClient m_http;
    std::string m_strId;
};

class SimMusicDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(quarna_test::LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
        std::string error;
        ASSERT_TRUE(tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error)) << error;
        JsonDocument mission;
        ASSERT_TRUE(JsonParse(mission, R"({"path":"$.identity.quarna_mission","value":3})"));
        ASSERT_TRUE(tree.Apply(mission));
        ASSERT_TRUE(console.OpenFile(ConsoleFile()));
        ASSERT_TRUE(capture.OpenFile("/dev/null"));
        device = std::make_unique<SimMusicDevice>(tree, service, console, capture);
        ASSERT_TRUE(service.Start(0, error)) << error;
    }

    void TearDown() override
    {
        ReleaseRestartThread();
        // The device first: it may bring the service up again.
        device.reset();
        service.Stop();
    }

    void StartDevice(const std::string& engineProgram = QUARNA_ENGINE_PATH)
    {
        std::string error;
        ASSERT_TRUE(device->Start(engineProgram, QUARNA_FACTORY_FIXTURE, 120s, error)) << error;
    }

    static std::string ConsoleFile() { return quarna_test::TestHome() + "/console.jsonl"; }

    // How many console lines hold `text`.
    static int ConsoleLines(const std::string& text)
    {
        std::istringstream lines(ReadFile(ConsoleFile()));
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    // Until the console says the device is back for the `count`th time;
    // how long that took from `since`, or a negative time when it did not
    // come back before the deadline.
    static std::chrono::milliseconds AwaitRestarted(int count, Clock::time_point since)
    {
        const auto until = Clock::now() + kRestart;
        while (ConsoleLines(R"({"restarted":)") < count) {
            if (Clock::now() >= until || ConsoleLines(R"({"error":)") > 0)
                return -1ms;
            std::this_thread::sleep_for(20ms);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
    }

    // The engine's stored state, wherever the engine keeps its storage.
    static std::string StoredEngineFile()
    {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(quarna_test::TestHome() + "/Documents")) {
            if (entry.path().filename() == "engine_main.cfg")
                return entry.path().string();
        }
        return std::string();
    }

    // Holds the device's restart thread after each restart, where a busy
    // machine may leave it for seconds, until ReleaseRestartThread.
    void HoldRestartThread()
    {
        device->SetAfterRestartHook([this] {
            std::unique_lock<std::mutex> guard(m_holdLock);
            ++m_nHeld;
            m_holdChanged.notify_all();
            m_holdChanged.wait(guard, [this] { return m_bReleased; });
        });
    }
    // Until the restart thread has been held `count` times; false when it
    // was not within the deadline.
    bool AwaitRestartThreadHeld(int count)
    {
        std::unique_lock<std::mutex> guard(m_holdLock);
        return m_holdChanged.wait_for(guard, kRestart, [&] { return m_nHeld >= count; });
    }
    void ReleaseRestartThread()
    {
        std::lock_guard<std::mutex> guard(m_holdLock);
        m_bReleased = true;
        m_holdChanged.notify_all();
    }

    SimDeviceTree tree;
    SimOutput console;
    SimOutput capture;
    SimCometdService service{tree, capture};
    std::unique_ptr<SimMusicDevice> device;

private:
    std::mutex m_holdLock;
    std::condition_variable m_holdChanged;
    int m_nHeld = 0;
    bool m_bReleased = false;
};

TEST_F(SimMusicDeviceTest, WriteBurstThenSaveAndRebootLosesNothing)
{
    StartDevice();
    // Four clients write as fast as the device acknowledges, far more than
    // the engine takes at once; then one of them saves and reboots.
    constexpr int kClients = 4;
    constexpr int kWrites = 600;
    // Sends 2 to 5 of one strip: their gains are set one by one (0 and 1,
    // the MIX pair, move together).
    constexpr int kFirstSend = 2;
    for (int send = kFirstSend; send < kFirstSend + kClients; ++send)
        ASSERT_TRUE(tree.SnapshotAt(SendPath(send))) << SendPath(send);
    std::vector<Client> clients(kClients);
    for (Client& client : clients)
        ASSERT_TRUE(client.Open(service.Port()));
    std::vector<int> lastAcknowledged(kClients, 1);
    std::vector<std::thread> writers;
    for (int send = 0; send < kClients; ++send) {
        writers.emplace_back([&, send] {
            for (int i = 0; i < kWrites; ++i) {
                const int gain = -10 * ((i * 7 + send * 13) % 60 + 1);
                if (!clients[send].Write(SendPath(kFirstSend + send), R"({"gain":)" + std::to_string(gain) + "}"))
                    return;
                lastAcknowledged[send] = gain;
            }
        });
    }
    const auto burst = Clock::now();
    for (std::thread& writer : writers)
        writer.join();
    const auto reboot = Clock::now();
    ASSERT_TRUE(clients[0].Command("save"));
    ASSERT_TRUE(clients[0].Command("reboot"));
    const std::chrono::milliseconds back = AwaitRestarted(1, reboot);
    ASSERT_GE(back.count(), 0) << ReadFile(ConsoleFile());
    std::cout << kClients * kWrites << " writes in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(reboot - burst).count()
              << " ms, then back from the reboot after " << back.count() << " ms\n";

    const std::string file = StoredEngineFile();
    ASSERT_FALSE(file.empty());
    JsonDocument stored;
    ASSERT_TRUE(JsonParse(stored, ReadFile(file)));
    const std::string root = "$._oem_ui_process_engine";
    for (int send = 0; send < kClients; ++send) {
        SCOPED_TRACE(send);
        ASSERT_LT(lastAcknowledged[send], 1) << "no write acknowledged";
        const std::string path = "$" + SendPath(kFirstSend + send).substr(root.size()) + ".gain";
        const JsonValue* gain = JsonPathFind("$", static_cast<const JsonValue*>(&stored), path);
        ASSERT_TRUE(gain) << path;
        EXPECT_EQ(JsonToString(*gain), std::to_string(lastAcknowledged[send]));
        // And the engine started again with it.
        const SharedJsonDocument restored = tree.SnapshotAt(SendPath(kFirstSend + send) + ".gain");
        ASSERT_TRUE(restored);
        EXPECT_EQ(JsonToString(*restored), std::to_string(lastAcknowledged[send]));
    }
    EXPECT_EQ(ConsoleLines("dropped"), 0) << ReadFile(ConsoleFile());
}

TEST_F(SimMusicDeviceTest, RestartEndsAnEngineThatIgnoresSigterm)
{
    // The engine's process hands SIGTERM on to the real engine and goes on
    // running itself: the device must kill it to come back.
    const std::string program = quarna_test::TestHome() + "/stubborn-engine";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\n"
               << "'" << QUARNA_ENGINE_PATH << "' \"$@\" &\n"
               << "engine=$!\n"
               << "trap 'kill -TERM $engine; trap \"\" TERM' TERM\n"
               << "wait $engine\n"
               << "exec sleep 3600\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    StartDevice(program);
    Client client;
    ASSERT_TRUE(client.Open(service.Port()));
    const auto reboot = Clock::now();
    ASSERT_TRUE(client.Command("reboot"));
    const std::chrono::milliseconds back = AwaitRestarted(1, reboot);
    ASSERT_GE(back.count(), 0) << ReadFile(ConsoleFile());
    std::cout << "back after " << back.count() << " ms\n";
    Client after;
    EXPECT_TRUE(after.Open(service.Port()));
}

TEST_F(SimMusicDeviceTest, ConnectionActionsOfTwoHundredThousandElementsLeaveAnotherClientServed)
{
    StartDevice();
    // Short elements: 200,000 of them within the service's bound on a body.
    constexpr int kElements = 200000;
    std::string elements = "[";
    for (int i = 0; i < kElements; ++i) {
        elements += i ? "," : "";
        elements += R"({"in":{"io_group_id":"S","channel_id":)" + std::to_string(i % 64) +
                    R"(},"out":{"channel_id":)" + std::to_string(i / 64) + "}}";
    }
    elements += "]";
    Client actor;
    Client other;
    ASSERT_TRUE(actor.Open(service.Port()));
    ASSERT_TRUE(other.Open(service.Port()));
    const SharedJsonDocument before = tree.SnapshotAt("$._connections");
    ASSERT_TRUE(before && before->IsArray());
    for (const char* action : {"create_connections", "delete_connections"}) {
        SCOPED_TRACE(action);
        const std::string path = std::string("$.actions.") + action;
        ASSERT_TRUE(actor.Send(actor.Message("/service/ravenna/settings",
                                             R"({"path":")" + path + R"(","value":)" + elements + "}")));
        const auto asked = Clock::now();
        const SharedJsonDocument answer = other.Query("$.identity");
        const auto served = Clock::now();
        ASSERT_TRUE(answer) << "the other client was not served";
        const SharedJsonDocument acknowledged = actor.Reply();
        ASSERT_TRUE(acknowledged);
        EXPECT_TRUE(JsonFindMember((*acknowledged)[0], "successful").IsTrue());
        std::cout << action << ": the other client served after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(served - asked).count()
                  << " ms, the action acknowledged after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count()
                  << " ms\n";
        const SharedJsonDocument connections = tree.SnapshotAt("$._connections");
        ASSERT_TRUE(connections && connections->IsArray());
        // Cut at the device's bound, and all of them gone again.
        if (std::string(action) == "create_connections") {
            EXPECT_EQ(connections->Size(), 4096u);
        } else {
            EXPECT_EQ(JsonToString(*connections), JsonToString(*before));
        }
    }
}

TEST_F(SimMusicDeviceTest, MillionElementCollectionWriteLeavesTheEngineAnswering)
{
    StartDevice();
    Client writer;
    Client watcher;
    ASSERT_TRUE(writer.Open(service.Port()));
    ASSERT_TRUE(watcher.Open(service.Port()));
    ASSERT_TRUE(watcher.Subscribe("/ravenna/settings"));
    std::string huge = "[";
    for (int i = 0; i < 1000000; ++i)
        huge += i ? ",0" : "0";
    huge += "]";
    ASSERT_TRUE(writer.Write("$._oem_ui_process_engine.music.mixer.busses", huge));

    // The next write is answered: the engine publishes what came of it.
    const auto written = Clock::now();
    ASSERT_TRUE(writer.Write(SendPath(0), R"({"gain":-370})"));
    bool published = false;
    const auto until = Clock::now() + kAnswer;
    while (!published && Clock::now() < until) {
        const SharedJsonDocument delivered = watcher.Poll();
        ASSERT_TRUE(delivered);
        published = JsonToString(*delivered).find("-370") != std::string::npos;
    }
    EXPECT_TRUE(published);
    std::cout << "the next write answered after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - written).count() << " ms\n";
}

// A change of 100,000 members merged into the device's tree: written onto
// the identity through the device path, and as a bus write that the mixer
// takes and the engine publishes back, which the device merges in turn.
// Another client is answered while either is worked through.
TEST_F(SimMusicDeviceTest, HundredThousandMemberWritesLeaveAnotherClientServed)
{
    StartDevice();
    constexpr int kMembers = 100000;
    Client writer;
    Client other;
    Client watcher;
    ASSERT_TRUE(writer.Open(service.Port()));
    ASSERT_TRUE(other.Open(service.Port()));
    ASSERT_TRUE(watcher.Open(service.Port()));
    ASSERT_TRUE(watcher.Subscribe("/ravenna/settings"));
    const SharedJsonDocument identity = tree.SnapshotAt("$.identity");
    ASSERT_TRUE(identity && identity->IsObject() && identity->MemberCount() > 0);

    struct Write {
        const char* name;
        const char* path;
        std::string first;
    };
    const Write writes[] = {{"identity", "$.identity", ""}, {"bus", kBusPath, R"("mute":true)"}};
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_TRUE(writer.Send(writer.Message("/service/ravenna/settings",
                                               R"({"path":")" + std::string(write.path) +
                                                   R"(","value":)" + WideObject(kMembers, write.first) + "}")));
        ASSERT_TRUE(other.Query("$.identity")) << "the other client was not served";
        const SharedJsonDocument acknowledged = writer.Reply();
        ASSERT_TRUE(acknowledged);
        EXPECT_TRUE(JsonFindMember((*acknowledged)[0], "successful").IsTrue());
    }

    // The identity kept its members first, in their order, the new ones after.
    const SharedJsonDocument merged = tree.SnapshotAt("$.identity");
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->MemberCount(), identity->MemberCount() + kMembers);
    for (rapidjson::SizeType i = 0; i < identity->MemberCount(); ++i)
        EXPECT_EQ(JsonReadString((merged->MemberBegin() + i)->name), JsonReadString((identity->MemberBegin() + i)->name));
    EXPECT_EQ(JsonReadString((merged->MemberEnd() - 1)->name), "w" + std::to_string(kMembers - 1));

    // The engine's publication of the bus arrives, and the other client is
    // answered while the device merges it.
    bool published = false;
    const auto until = Clock::now() + kRestart;
    while (!published && Clock::now() < until) {
        ASSERT_TRUE(other.Query("$.identity")) << "the other client was not served";
        const SharedJsonDocument delivered = watcher.Poll();
        ASSERT_TRUE(delivered);
        for (const JsonValue& message : delivered->GetArray()) {
            const JsonValue* data = JsonPathFind("$", &message, "$.data");
            const JsonValue* path = data ? JsonPathFind("$", data, "$.path") : nullptr;
            const JsonValue* mute = data ? JsonPathFind("$", data, "$.value.mute") : nullptr;
            published |= path && path->IsString() && JsonReadString(*path) == kBusPath && mute && mute->IsTrue();
        }
    }
    EXPECT_TRUE(published);
    const SharedJsonDocument bus = tree.SnapshotAt(kBusPath);
    ASSERT_TRUE(bus);
    EXPECT_TRUE(JsonFindMember(*bus, "mute").IsTrue());
}

// The simulator's own program ends on its input's end while a change of
// 100,000 members is being merged into its tree (the network thread's
// merge of a device-path write, which ending waits for).
TEST(SimMusicDeviceProgramTest, EndsOnItsInputsEndDuringAWideMerge)
{
    ASSERT_TRUE(quarna_test::LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
    quarna_test::SimulatorProcess sim;
    ASSERT_TRUE(sim.Start({"--music", "--capture", "/dev/null"})) << sim.Transcript();
    Client writer;
    ASSERT_TRUE(writer.Open(static_cast<std::uint16_t>(std::stoi(sim.Port()))));
    ASSERT_TRUE(writer.Send(writer.Message("/service/ravenna/settings",
                                           R"({"path":"$.identity","value":)" + WideObject(100000, "") + "}")));
    EXPECT_EQ(sim.Stop(), 0) << "the simulator did not end on its input's end";
}

TEST_F(SimMusicDeviceTest, NameThatIsNotUtf8NeverReachesTheEngineOrItsStoredState)
{
    StartDevice();
    Client client;
    Client watcher;
    ASSERT_TRUE(client.Open(service.Port()));
    ASSERT_TRUE(watcher.Open(service.Port()));
    ASSERT_TRUE(watcher.Subscribe("/ravenna/settings"));
    const std::string strip = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0]";
    const auto rename = [&](const std::string& name) {
        return client.Message("/service/ravenna/settings",
                              R"({"path":")" + strip + R"(","value":{"name":")" + name + "\"}}");
    };
    const std::string reply = client.RawExchange(rename("IN\xFF\xFE"));
    EXPECT_EQ(reply.compare(0, 13, "HTTP/1.1 400 "), 0) << reply;
    EXPECT_NE(reply.find("not UTF-8"), std::string::npos) << reply;

    // A name beyond ASCII that is UTF-8 is taken, published and saved; the
    // stored state is text that a strict reader takes.
    const std::string name = "Stra\xC3\x9F" "e \xF0\x9F\x8E\xB8";
    ASSERT_TRUE(client.Exchange(rename(name)));
    const auto until = Clock::now() + kAnswer;
    bool published = false;
    while (!published && Clock::now() < until) {
        const SharedJsonDocument delivered = watcher.Poll();
        ASSERT_TRUE(delivered);
        const std::string text = JsonToString(*delivered);
        EXPECT_EQ(text.find("IN\xFF\xFE"), std::string::npos);
        published = text.find(name) != std::string::npos;
    }
    ASSERT_TRUE(published);
    ASSERT_TRUE(client.Command("save"));
    std::string stored;
    while (Clock::now() < until) {
        const std::string file = StoredEngineFile();
        stored = file.empty() ? std::string() : ReadFile(file);
        if (stored.find(name) != std::string::npos)
            break;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(stored.find(name), std::string::npos) << "not saved";
    EXPECT_EQ(stored.find("IN\xFF\xFE"), std::string::npos);
    JsonDocument document;
    const JsonParseResult parsed = JsonParse(document, stored, JsonTextRule::Utf8);
    EXPECT_TRUE(parsed) << parsed.message << " at " << parsed.offset;
}

TEST_F(SimMusicDeviceTest, TwentyRebootsLeaveTheHeapFlat)
{
    StartDevice();
    constexpr int kReboots = 20;
    std::size_t afterSecond = 0;
    for (int reboot = 1; reboot <= kReboots; ++reboot) {
        Client client;
        ASSERT_TRUE(client.Open(service.Port()));
        const auto asked = Clock::now();
        ASSERT_TRUE(client.Command("reboot"));
        const std::chrono::milliseconds back = AwaitRestarted(reboot, asked);
        ASSERT_GE(back.count(), 0) << "reboot " << reboot << "\n" << ReadFile(ConsoleFile());
        // The first restarts fill what is filled once (caches, buffers).
        if (reboot == 2)
            afterSecond = quarna_test::LiveHeapBytes();
    }
    const std::ptrdiff_t growth =
        static_cast<std::ptrdiff_t>(quarna_test::LiveHeapBytes()) - static_cast<std::ptrdiff_t>(afterSecond);
    std::cout << "heap after reboot 2: " << afterSecond / 1024 << " KiB; growth over the next "
              << kReboots - 2 << ": " << growth / 1024 << " KiB\n";
    // A tree reloaded into the same pool grew it by megabytes at each one.
    EXPECT_LT(growth, 4 * 1024 * 1024);
}

TEST_F(SimMusicDeviceTest, ARebootAskedAsTheDeviceServesAgainIsCarriedOut)
{
    HoldRestartThread();
    StartDevice();
    Client first;
    ASSERT_TRUE(first.Open(service.Port()));
    ASSERT_TRUE(first.Command("reboot"));
    // The device serves again, its restart thread not yet done with the
    // reboot; a client asks for the next one at once.
    ASSERT_TRUE(AwaitRestartThreadHeld(1)) << ReadFile(ConsoleFile());
    ASSERT_EQ(ConsoleLines(R"({"restarted":)"), 1);
    Client second;
    ASSERT_TRUE(second.Open(service.Port()));
    ASSERT_TRUE(second.Command("reboot"));
    const auto asked = Clock::now();
    ReleaseRestartThread();
    ASSERT_GE(AwaitRestarted(2, asked).count(), 0) << ReadFile(ConsoleFile());
    EXPECT_EQ(ConsoleLines(R"({"restarting":)"), 2);
    Client after;
    EXPECT_TRUE(after.Open(service.Port()));
}

TEST(SimChildProcessTest, ChildGetsNoneOfOurDescriptors)
{
    // A listening socket and a pipe of ours, neither closed on exec.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    for (const int fd : {listener, pipeEnds[0], pipeEnds[1]}) {
        SCOPED_TRACE(fd);
        pid_t child = StartSimChild({"test", "-e", "/proc/self/fd/" + std::to_string(fd)}, true);
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the child had it";
    }
    // Its standard descriptors it keeps.
    pid_t child = StartSimChild({"test", "-e", "/proc/self/fd/2"}, true);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(listener);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST(SimChildProcessTest, ChildIgnoringSigtermIsKilled)
{
    pid_t child = StartSimChild({"sh", "-c", "trap '' TERM; exec sleep 3600"}, true);
    ASSERT_GT(child, 0);
    // Until the shell has set its trap and become sleep.
    const auto until = Clock::now() + kAnswer;
    while (ReadFile("/proc/" + std::to_string(child) + "/comm") != "sleep\n" && Clock::now() < until)
        std::this_thread::sleep_for(5ms);
    const pid_t ended = child;
    EndSimChild(child, 200ms);
    EXPECT_EQ(child, -1);
    EXPECT_EQ(::kill(ended, 0), -1) << "still there";
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
