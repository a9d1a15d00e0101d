// The remote device IPC with services announced by the test in place of
// DNS-SD, against the device simulator on 127.0.0.1.

#include "FakeZeroconf.h"
#include "LinkRecorder.h"
#include "PausingRelay.h"
#include "RawHttpClient.h"
#include "RemoteTestSupport.h"
#include "SimCometdService.h"
#include "SimulatorProcess.h"
#include "StdoutCapture.h"

#include "json/ChangeDocument.h"
#include "devicelink/remote/ReconnectDelay.h"
#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "json/Json.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <future>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <thread>

using oem_ui_process::qt_oem_qven_device_ipc_remote;
using quarna_test::FakeZeroconf;
using quarna_test::LinkRecorder;
using quarna_test::RawHttpClient;
using quarna_test::RefusedPort;
using quarna_test::SimulatorProcess;
using quarna_test::StdoutCapture;

namespace {

using Strings = std::vector<std::string>;

const char* const kDevice = "Studio A";

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

std::uint16_t PortOf(const std::string& text)
{
    return static_cast<std::uint16_t>(std::stoul(text));
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every channel the simulator received so far, the long poll's connects left
// out (the listener sends them at its own pace).
Strings Received(SimulatorProcess& sim)
{
    Strings channels;
    for (const std::string& channel : sim.DrainChannels()) {
        if (channel != "/meta/connect")
            channels.push_back(channel);
    }
    return channels;
}

class RemoteDeviceIpcTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.Start({"--hold", "1000"})) << sim.Transcript(); }

    // Announces the simulator under the device's name and waits until the
    // link has the device's whole state.
    void Connect()
    {
        ASSERT_TRUE(link.Start());
        zeroconf->Add(kDevice, "127.0.0.1", PortOf(sim.Port()));
        ASSERT_TRUE(recorder.WaitFor("signalConnected"));
    }

    SimulatorProcess sim;
    std::shared_ptr<FakeZeroconf> zeroconf = std::make_shared<FakeZeroconf>();
    qt_oem_qven_device_ipc_remote link{kDevice, -1, zeroconf};
    LinkRecorder recorder{link};
};

TEST_F(RemoteDeviceIpcTest, StartBrowsesForTheDevicesHttpServiceAndNothingIsSentWithoutADevice)
{
    EXPECT_EQ(link.GetEngineRootPath(), "$._oem_ui_process_engine.fake");
    ASSERT_TRUE(link.Start());
    const std::vector<FakeZeroconf::Browse> browses = zeroconf->Browses();
    ASSERT_EQ(browses.size(), 1u);
    EXPECT_EQ(browses[0].name, kDevice);
    EXPECT_EQ(browses[0].type, "_http._tcp");
    EXPECT_EQ(browses[0].subType, "");
    EXPECT_TRUE(browses[0].resolve);

    SharedJsonDocument answer = Parse("{\"mine\":1}");
    StdoutCapture out;
    EXPECT_FALSE(link.GetConfig(answer, true));
    EXPECT_FALSE(link.GetEngineConfig(answer));
    link.Set(Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}"));
    link.SendCommand("reboot");
    link.Publish("/ravenna/logs", Parse("{\"logs\":[]}"));
    EXPECT_FALSE(link.Query("$.identity", answer));
    link.Ready();
    link.EngineIOChanged();
    link.EngineLoaded();
    const std::string text = out.Text();
    EXPECT_EQ(JsonToString(*answer), "{\"mine\":1}");
    std::size_t nulls = 0;
    for (std::size_t at = text.find("m_ptrRavennaDeviceClient is null"); at != std::string::npos;
         at = text.find("m_ptrRavennaDeviceClient is null", at + 1))
        ++nulls;
    EXPECT_EQ(nulls, 4u) << text;
    EXPECT_EQ(Received(sim), Strings{});
}

struct RefusedAdd {
    const char* name;
    const char* address;
    const char* trace;
};

TEST_F(RemoteDeviceIpcTest, OnlyTheWantedDeviceWithAnIpv4AddressLeadsToAClient)
{
    ASSERT_TRUE(link.Start());
    RefusedPort elsewhere;
    const RefusedAdd refused[] = {
        {"Studio B", "127.0.0.1",
         "Ignore: Bonjour Add(Studio B) for Sink -> device(Studio A): not the device we are browsing for."},
        {"Studio", "127.0.0.1",
         "Ignore: Bonjour Add(Studio) for Sink -> device(Studio A): not the device we are browsing for."},
        {kDevice, "::1", "Bonjour Add(Studio A) address IPV6 not supported"},
        {kDevice, "fe80::1", "Bonjour Add(Studio A) address IPV6 not supported"},
    };
    for (const RefusedAdd& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " " + c.address);
        StdoutCapture out;
        zeroconf->Add(c.name, c.address, PortOf(elsewhere.Text()));
        const std::string text = out.Text();
        EXPECT_TRUE(Contains(text, c.trace)) << text;
    }
    zeroconf->Add(kDevice, "127.0.0.1", PortOf(sim.Port()));
    ASSERT_TRUE(recorder.WaitFor("signalConnected"));
    // One device client: its two Bayeux clients, nothing tried elsewhere.
    const Strings channels = Received(sim);
    EXPECT_EQ(std::count(channels.begin(), channels.end(), "/meta/handshake"), 2);
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
    EXPECT_EQ(zeroconf->BrowseCount(), 1u);
}

TEST_F(RemoteDeviceIpcTest, ConnectedLinkCarriesOperationsOut)
{
    Connect();
    SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(link.GetConfig(config, true));
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*config, "path")), "$");
    const JsonValue& value = JsonFindMember(*config, "value");
    EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember(value, "identity"), "name")), "QUARNA-SIM");
    EXPECT_TRUE(JsonHasMember(value, "_oem_ui_process_engine"));
    Received(sim);

    link.Set(NewChangeDocument("$.identity.name", *Parse("\"RENAMED\"")));
    link.SendCommand("reboot");
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(link.Query("$.identity.name", answer));
    EXPECT_EQ(JsonToString(*answer), "{\"query\":\"$.identity.name\",\"result\":\"RENAMED\"}");
    link.Publish("/service/ravenna/custom", Parse("{\"n\":1}"));
    link.Ready();
    link.EngineIOChanged();
    link.EngineLoaded();
    EXPECT_EQ(Received(sim), (Strings{"/service/ravenna/settings", "/service/ravenna/commands",
                                      "/service/ravenna/query", "/service/ravenna/custom"}));
    // The device reports the change it applied.
    ASSERT_TRUE(recorder.WaitFor("signalSet", 3));
    EXPECT_EQ(recorder.Documents("signalSet").back(), "{\"path\":\"$.identity.name\",\"value\":\"RENAMED\"}");
}

TEST_F(RemoteDeviceIpcTest, DeviceTrafficBecomesTheSignalOfItsChannel)
{
    Connect();
    const struct {
        const char* channel;
        const char* signal;
    } cases[] = {
        {"/ravenna/status", "signalStatus"},
        {"/ravenna/meter", "signalMeters"},
        {"/ravenna/monitoring_meters", "signalMonitoringMeters"},
        {"/ravenna/logs", "signalLogs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        const std::string data = std::string("{\"from\":\"") + c.channel + "\"}";
        ASSERT_TRUE(sim.Command(std::string("{\"push\":\"") + c.channel + "\",\"data\":" + data + "}"));
        ASSERT_TRUE(recorder.WaitFor(c.signal));
        EXPECT_EQ(recorder.Documents(c.signal), Strings{data});
    }
}

TEST_F(RemoteDeviceIpcTest, WithdrawnRecordChangesNothingWhileTheLinkWorks)
{
    Connect();
    StdoutCapture out;
    zeroconf->Rmv("Studio B");
    zeroconf->Rmv(kDevice);
    const std::string text = out.Text();
    EXPECT_TRUE(Contains(text, "Ignore: Bonjour Rmv(Studio B) for Sink -> source(Studio A): not the source we are "
                               "browsing for."))
        << text;
    QCoreApplication::processEvents();
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(link.Query("$.identity.name", answer));
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
    EXPECT_EQ(zeroconf->BrowseCount(), 1u);
}

TEST(ReconnectDelayTest, GrowsBySecondsUpToTenSeconds)
{
    const std::pair<int, int> cases[] = {{-1, 1000}, {0, 1000},  {1, 1000},   {2, 2000},        {3, 3000},
                                         {9, 9000},  {10, 10000}, {11, 10000}, {INT_MAX, 10000}};
    for (const auto& c : cases)
        EXPECT_EQ(oem_ui_process::ReconnectDelay(c.first).count(), c.second) << c.first;
}

TEST_F(RemoteDeviceIpcTest, RefusingDeviceIsSoughtAgainAfterGrowingDelaysTracedOnce)
{
    RefusedPort refusing;
    ASSERT_TRUE(link.Start());
    auto* retry = link.findChild<QTimer*>(qt_oem_qven_device_ipc_remote::kRetryTimerName);
    ASSERT_TRUE(retry);
    EXPECT_FALSE(retry->isActive());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        StdoutCapture out;
        zeroconf->Add(kDevice, "127.0.0.1", PortOf(refusing.Text()));
        ASSERT_TRUE(recorder.WaitFor("signalDisconnected", attempt));
        ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isActive(); }, 10000));
        EXPECT_EQ(retry->interval(), 1000 * attempt);
        // No browse before the delay has passed.
        EXPECT_EQ(zeroconf->BrowseCount(), static_cast<std::size_t>(attempt));
        const std::string text = out.Text();
        EXPECT_EQ(Contains(text, "unable to connect to the remote device!"), attempt == 1) << text;
        EXPECT_EQ(Contains(text, "not reachable: looking for it again"), attempt == 1) << text;

        retry->stop();
        QMetaObject::invokeMethod(retry, "timeout");
        EXPECT_EQ(zeroconf->BrowseCount(), 1u + attempt);
        // The earlier browse has ended.
        EXPECT_EQ(zeroconf->Ended(), attempt);
    }
    EXPECT_EQ(recorder.Count("signalConnected"), 0);

    // Reached at last: the delays start again from the shortest.
    StdoutCapture out;
    zeroconf->Add(kDevice, "127.0.0.1", PortOf(sim.Port()));
    ASSERT_TRUE(recorder.WaitFor("signalConnected"));
    EXPECT_TRUE(Contains(out.Text(), "remote device Studio A reached again")) << out.Text();
    EXPECT_EQ(sim.Terminate(), 0);
    ASSERT_TRUE(recorder.WaitFor("signalDisconnected", 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return retry->isActive(); }, 10000));
    EXPECT_EQ(retry->interval(), 1000);

    link.Stop();
    EXPECT_FALSE(retry->isActive());
}

TEST_F(RemoteDeviceIpcTest, LostConnectionDropsTheClientAndBrowsesAgain)
{
    Connect();
    EXPECT_EQ(sim.Terminate(), 0);
    ASSERT_TRUE(recorder.WaitFor("signalDisconnected"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return zeroconf->BrowseCount() == 2u; }, 10000));
    SharedJsonDocument config = NewJsonDocument();
    EXPECT_FALSE(link.GetConfig(config, false));

    // The device comes back elsewhere.
    SimulatorProcess again;
    ASSERT_TRUE(again.Start({"--hold", "1000"}));
    zeroconf->Add(kDevice, "127.0.0.1", PortOf(again.Port()));
    ASSERT_TRUE(recorder.WaitFor("signalConnected", 2));
    EXPECT_TRUE(link.GetConfig(config, false));
}

TEST_F(RemoteDeviceIpcTest, SecondResolutionReplacesTheClientWithoutADisconnection)
{
    Connect();
    zeroconf->Add(kDevice, "127.0.0.1", PortOf(sim.Port()));
    ASSERT_TRUE(recorder.WaitFor("signalConnected", 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
    const Strings channels = Received(sim);
    EXPECT_EQ(std::count(channels.begin(), channels.end(), "/meta/disconnect"), 2);
    EXPECT_EQ(std::count(channels.begin(), channels.end(), "/meta/handshake"), 4);
    EXPECT_EQ(zeroconf->BrowseCount(), 1u);
}

TEST_F(RemoteDeviceIpcTest, ConfigWithoutTheEngineTreeIsAnsweredAndTraced)
{
    ASSERT_TRUE(sim.Command("{\"fault\":\"no_engine_tree\",\"channel\":\"/service/ravenna/commands\"}"));
    ASSERT_TRUE(link.Start());
    zeroconf->Add(kDevice, "127.0.0.1", PortOf(sim.Port()));
    SharedJsonDocument config = NewJsonDocument();
    // Answered once the client exists; the link never becomes connected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.GetConfig(config, false); }, 10000));
    StdoutCapture out;
    ASSERT_TRUE(link.GetConfig(config, true));
    const std::string text = out.Text();
    EXPECT_TRUE(Contains(text, "_oem_ui_process_engine entry missing.\n")) << text;
    const JsonValue& value = JsonFindMember(*config, "value");
    EXPECT_TRUE(JsonHasMember(value, "identity"));
    EXPECT_FALSE(JsonHasMember(value, "_oem_ui_process_engine"));
    EXPECT_EQ(recorder.Count("signalConnected"), 0);
}

TEST_F(RemoteDeviceIpcTest, StopEndsTheBrowseAndDisconnects)
{
    Connect();
    Received(sim);
    link.Stop();
    EXPECT_EQ(zeroconf->Ended(), 1);
    SharedJsonDocument config = NewJsonDocument();
    EXPECT_FALSE(link.GetConfig(config, false));
    EXPECT_EQ(Received(sim), (Strings{"/meta/disconnect", "/meta/disconnect"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
}

// The device's own service in this process, with room for `cap` connections,
// recording each write and command it carries out, in order.
// The program's link to a device announced at a port of 127.0.0.1, with
// what it signals recorded.
struct AnnouncedLink {
    // Announces the device and waits until the link has its whole state.
    bool Connect(std::uint16_t port)
    {
        if (!link.Start())
            return false;
        zeroconf->Add(kDevice, "127.0.0.1", port);
        return recorder.WaitFor("signalConnected");
    }

    const std::shared_ptr<FakeZeroconf> zeroconf = std::make_shared<FakeZeroconf>();
    qt_oem_qven_device_ipc_remote link{kDevice, -1, zeroconf};
    LinkRecorder recorder{link};
};

// A newcomer's handshake on its connection, answered.
bool HandshakeOf(RawHttpClient& newcomer)
{
    const std::string handshake = "[{\"channel\":\"/meta/handshake\",\"version\":\"1.0\",\"id\":\"n\"}]";
    return newcomer.Send("POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                         std::to_string(handshake.size()) + "\r\n\r\n" + handshake) &&
           !newcomer.ReadReply(RawHttpClient::In(std::chrono::seconds(10))).empty();
}

class InProcessDevice {
public:
    // `applied`: a change is applied to the tree and echoed to the
    // subscribers; otherwise it is carried out without a report, so that no
    // delivery answers the link's held poll, whose connection thus stays
    // busy and out of the newcomers' way.
    bool Start(std::size_t cap, bool applied, std::string& error)
    {
        if (!tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error) || !capture.OpenFile("/dev/null"))
            return false;
        SimCometdService::DeviceRoutes routes;
        routes.deviceChange = [this, applied](const JsonValue& change, std::vector<SharedJsonDocument>&) {
            std::lock_guard<std::mutex> guard(lock);
            carriedOut.push_back(JsonToString(JsonFindMember(change, "value")));
            return !applied;
        };
        routes.command = [this](const std::string& command) {
            std::lock_guard<std::mutex> guard(lock);
            carriedOut.push_back(command);
        };
        service.SetDeviceRoutes(routes);
        service.SetHold(SimCometdService::kMaxHoldMs);
        service.SetConnectionLimit(cap);
        return service.Start(0, error);
    }

    // The routes use what this object holds until the I/O thread has ended.
    ~InProcessDevice() { service.Stop(); }

    std::vector<std::string> CarriedOut()
    {
        std::lock_guard<std::mutex> guard(lock);
        return carriedOut;
    }

    SimDeviceTree tree;
    SimOutput capture;
    SimCometdService service{tree, capture};

private:
    std::mutex lock;
    std::vector<std::string> carriedOut;
};

// The device in this process, under a flood of idle connections with room for
// the link's two: each newcomer takes the place of the link's command
// connection when it waits between writes, and the write after it takes the
// newcomer's.
// Each change and command the link writes afterwards is acknowledged and
// carried out once, and the link stays connected.
TEST(RemoteDeviceIpcKeptAliveTest, EveryWriteThroughReplacedConnectionsIsCarriedOutOnce)
{
    constexpr int kRounds = 45;
    InProcessDevice device;
    std::string error;
    ASSERT_TRUE(device.Start(2, false, error)) << error;
    SimCometdService& service = device.service;

    AnnouncedLink announced;
    ASSERT_TRUE(announced.Connect(service.Port()));
    qt_oem_qven_device_ipc_remote& link = announced.link;
    LinkRecorder& recorder = announced.recorder;

    std::vector<std::unique_ptr<RawHttpClient>> newcomers;
    std::vector<std::string> written;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        newcomers.push_back(std::make_unique<RawHttpClient>());
        RawHttpClient& newcomer = *newcomers.back();
        ASSERT_TRUE(newcomer.Connect(service.Port()));
        // Answered, the newcomer has taken its place before the link
        // writes; otherwise its arrival and the write race. A command is
        // written only after: a device that closes a connection it has read
        // a request from cannot be told from one that carried it out, and a
        // command is not sent twice.
        const bool settled = round % 3 == 0;
        if (settled) {
            ASSERT_TRUE(HandshakeOf(newcomer));
        }
        const std::string name = "v" + std::to_string(round);
        StdoutCapture out;
        if (settled && round % 2 == 0) {
            EXPECT_TRUE(link.TrySendCommand("command-" + name)) << out.Text();
            written.push_back("command-" + name);
        } else {
            EXPECT_TRUE(link.TrySet(Parse("{\"path\":\"$.identity.name\",\"value\":\"" + name + "\"}")))
                << out.Text();
            written.push_back("\"" + name + "\"");
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
    link.Stop();
    service.Stop();
    std::map<std::string, int> expected;
    for (const std::string& write : written)
        expected[write] = 1;
    std::map<std::string, int> carriedOut;
    for (const std::string& done : device.CarriedOut())
        ++carriedOut[done];
    EXPECT_EQ(carriedOut, expected);
}

// Other clients open connections all the time at a device with room for two,
// so that any of the link's connections may be reset or refused as it is
// made, or taken over while it waits. Each write and command the link sends
// is carried out once, or the device is reported lost, on the spot; none is
// carried out twice, and the device ends with the value last carried out.
TEST(RemoteDeviceIpcKeptAliveTest, WritesAmidChurningConnectionsAreCarriedOutOnceOrTheDeviceIsLost)
{
    constexpr int kOperations = 600;
    constexpr int kChurners = 16;
    InProcessDevice device;
    std::string error;
    ASSERT_TRUE(device.Start(2, true, error)) << error;
    const std::uint16_t port = device.service.Port();

    auto zeroconf = std::make_shared<FakeZeroconf>();
    qt_oem_qven_device_ipc_remote link(kDevice, -1, zeroconf);
    std::atomic<int> losses{0};
    std::atomic<bool> linked{false};
    // Direct: a loss that a write meets is reported before the write
    // returns.
    QObject::connect(&link, &qt_oem_qven_device_ipc_remote::signalDisconnected, &link,
                     [&] {
                         linked = false;
                         ++losses;
                     },
                     Qt::DirectConnection);
    QObject::connect(&link, &qt_oem_qven_device_ipc_remote::signalConnected, &link, [&] { linked = true; },
                     Qt::DirectConnection);
    auto* retry = link.findChild<QTimer*>(qt_oem_qven_device_ipc_remote::kRetryTimerName);
    ASSERT_TRUE(retry);
    ASSERT_TRUE(link.Start());
    zeroconf->Add(kDevice, "127.0.0.1", port);
    // A lost device is sought again at once, not after the program's delay.
    const auto relink = [&] {
        return QTest::qWaitFor(
            [&] {
                if (retry->isActive()) {
                    retry->stop();
                    QMetaObject::invokeMethod(retry, "timeout");
                    zeroconf->Add(kDevice, "127.0.0.1", port);
                }
                return linked.load();
            },
            30000);
    };
    ASSERT_TRUE(relink());

    std::atomic<bool> churning{true};
    std::vector<std::thread> churners;
    for (int i = 0; i < kChurners; ++i) {
        churners.emplace_back([&churning, port, i] {
            const std::string handshake = "[{\"channel\":\"/meta/handshake\",\"version\":\"1.0\",\"id\":\"c\"}]";
            for (int n = 0; churning; ++n) {
                RawHttpClient churner;
                if (!churner.Connect(port))
                    continue;
                // Some wait idle to be taken over, some are served first.
                if ((i + n) % 2 == 0 &&
                    churner.Send("POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                 std::to_string(handshake.size()) + "\r\n\r\n" + handshake))
                    churner.ReadReply(RawHttpClient::In(std::chrono::seconds(2)));
            }
        });
    }

    std::mt19937 random(4);
    std::vector<std::string> written;
    std::vector<bool> acknowledged;
    int failed = 0;
    for (int i = 0; i < kOperations; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(relink());
        const bool command = random() % 3 == 0;
        const std::string name = "w" + std::to_string(i);
        const int lossesBefore = losses;
        StdoutCapture out;
        const bool done = command ? link.TrySendCommand(name)
                                  : link.TrySet(Parse("{\"path\":\"$.identity.name\",\"value\":\"" + name + "\"}"));
        written.push_back(command ? name : "\"" + name + "\"");
        acknowledged.push_back(done);
        if (!done) {
            ++failed;
            EXPECT_GT(losses.load(), lossesBefore) << out.Text();
        }
    }
    churning = false;
    for (std::thread& churner : churners)
        churner.join();
    link.Stop();
    device.service.Stop();

    std::map<std::string, int> times;
    for (const std::string& done : device.CarriedOut())
        ++times[done];
    std::string lastValue;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const int count = times.count(written[i]) ? times[written[i]] : 0;
        EXPECT_LE(count, 1) << written[i];
        if (acknowledged[i]) {
            EXPECT_EQ(count, 1) << written[i];
        }
        if (count > 0 && written[i][0] == '"')
            lastValue = written[i];
        times.erase(written[i]);
    }
    EXPECT_EQ(times, (std::map<std::string, int>{}));
    const SharedJsonDocument name = device.tree.SnapshotAt("$.identity.name");
    ASSERT_TRUE(name);
    EXPECT_EQ(JsonToString(*name), lastValue);
    // Worth knowing when it changes, not a fault in itself.
    std::printf("%d of %d writes and commands met a lost device\n", failed, kOperations);
}

// A connection that gives way for a newcomer while the device's reply is
// still on its way to the link (held up in a relay between them) leaves:
// the link gets the whole reply. The link's next request, a command that
// waited for the reply's exchange to end, goes on that connection before
// the link has seen its end of stream (which comes late): the device drops
// it unread and says so with a reset, so the link sends it again on a new
// connection. Each command is carried out once, and the device is not
// reported lost.
TEST(RemoteDeviceIpcKeptAliveTest, CommandSentOnAConnectionThatGaveWayIsCarriedOutOnce)
{
    constexpr std::size_t kValue = 32 * 1024;
    constexpr int kRounds = 6;
    InProcessDevice device;
    std::string error;
    ASSERT_TRUE(device.Start(2, false, error)) << error;
    ASSERT_TRUE(device.tree.Apply(
        *Parse(R"({"path":"$.identity.firmware","value":")" + std::string(kValue, 'f') + "\"}")));
    // A receive buffer far smaller than the reply.
    quarna_test::PausingRelay relay;
    ASSERT_TRUE(relay.Start(device.service.Port(), 4096, error)) << error;
    relay.PassEndsLate(true);

    AnnouncedLink announced;
    ASSERT_TRUE(announced.Connect(relay.Port()));
    qt_oem_qven_device_ipc_remote& link = announced.link;
    LinkRecorder& recorder = announced.recorder;
    const auto loadBecomes = [&](const std::function<bool(const SimCometdService::Load&)>& condition) {
        return QTest::qWaitFor([&] { return condition(device.service.CurrentLoad()); }, 10000);
    };
    // The poll is held: the command connection alone waits on the link.
    ASSERT_TRUE(loadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 1; }));

    Strings commands;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        relay.Pause(true);
        const SharedJsonDocument answer = NewJsonDocument();
        std::future<bool> query =
            std::async(std::launch::async, [&] { return link.Query("$.identity.firmware", answer); });
        // The whole reply is with the system, and part of it waits on the
        // relay.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return relay.HeldFromDevice() > 0 && device.service.CurrentLoad().replyBytes == 0; }, 10000));
        // Sent as soon as the query's exchange is over.
        commands.push_back("command-" + std::to_string(round));
        std::future<bool> command =
            std::async(std::launch::async, [&, name = commands.back()] { return link.TrySendCommand(name); });

        RawHttpClient newcomer;
        ASSERT_TRUE(newcomer.Connect(device.service.Port()));
        ASSERT_TRUE(HandshakeOf(newcomer));
        ASSERT_TRUE(loadBecomes([](const SimCometdService::Load& load) { return load.leaving == 1; }));

        relay.Pause(false);
        ASSERT_TRUE(query.get());
        EXPECT_EQ(JsonFindMember(*answer, "result").GetStringLength(), kValue);
        EXPECT_TRUE(command.get());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.Count("signalDisconnected"), 0);
    link.Stop();
    device.service.Stop();
    EXPECT_EQ(device.CarriedOut(), commands);
}

} // namespace
