// The RAVENNA device client against the device simulator on 127.0.0.1, and
// against a port where nothing listens.

#include "KeptAliveDevice.h"
#include "RemoteTestSupport.h"
#include "SimulatorProcess.h"
#include "StdoutCapture.h"

#include "devicelink/remote/CRavennaDeviceClient.h"
#include "devicelink/remote/RepeatableChange.h"
#include "devicelink/remote/ravenna_listener.h"
#include "devicelink/remote/ravenna_listener_handler.h"
#include "json/Json.h"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>

using quarna_test::KeptAliveDevice;
using quarna_test::RefusedPort;
using quarna_test::SimulatorProcess;
using quarna_test::StdoutCapture;

namespace {

using Strings = std::vector<std::string>;

const Strings kExtraChannels = {"/ravenna/status", "/ravenna/meter", "/ravenna/logs", "/ravenna/monitoring_meters"};

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

// Everything a client signals, in order, with the thread it came on.
class Recorder {
public:
    struct Event {
        std::string name;
        std::string document;
        std::thread::id thread;
    };

    explicit Recorder(CRavennaDeviceClient& client)
    {
        const std::pair<boost::signals2::signal<void(const SharedConstJsonDocument&)>*, const char*> documents[] = {
            {&client.sigSettings, "settings"}, {&client.sigQuery, "query"},
            {&client.sigStatus, "status"},     {&client.sigMeter, "meter"},
            {&client.sigMonitoringMeters, "monitoring_meters"}, {&client.sigLogs, "logs"},
        };
        for (const auto& entry : documents) {
            const char* name = entry.second;
            m_connections.emplace_back(entry.first->connect(
                [this, name](const SharedConstJsonDocument& document) { Add(name, JsonToString(*document)); }));
        }
        m_connections.emplace_back(client.sigTreeComplete.connect([this] { Add("tree", ""); }));
        m_connections.emplace_back(client.sigConnected.connect([this] { Add("connected", ""); }));
        m_connections.emplace_back(client.sigConnectionLost.connect([this] { Add("lost", ""); }));
    }

    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }

    // The names of the events, without the document signals when `lifecycle`.
    Strings Names(bool lifecycle = false)
    {
        Strings names;
        for (const Event& event : Events()) {
            if (!lifecycle || event.name == "tree" || event.name == "connected" || event.name == "lost")
                names.push_back(event.name);
        }
        return names;
    }

    // Waits until `count` events of that name have come.
    bool WaitFor(const std::string& name, std::size_t count = 1,
                 std::chrono::milliseconds deadline = std::chrono::seconds(10))
    {
        return WaitUntil(
            [&](const std::vector<Event>& events) {
                std::size_t seen = 0;
                for (const Event& event : events)
                    seen += event.name == name ? 1 : 0;
                return seen >= count;
            },
            deadline);
    }

    // Waits until the events so far meet the condition.
    bool WaitUntil(const std::function<bool(const std::vector<Event>&)>& condition,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, deadline, [&] { return condition(m_events); });
    }

private:
    void Add(const char* name, std::string document)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back({name, std::move(document), std::this_thread::get_id()});
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::vector<boost::signals2::scoped_connection> m_connections;
};

std::size_t Count(const Strings& texts, const std::string& wanted)
{
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), wanted));
}

TEST(RavennaDeviceClientOffline, StartWhereNothingListensFailsOnceAndLeavesAClientThatRefusesEverything)
{
    RefusedPort port;
    CRavennaDeviceClient client("127.0.0.1", port.Text());
    Recorder recorder(client);
    const int threads = quarna_test::ThreadCount();

    StdoutCapture err(STDERR_FILENO);
    EXPECT_FALSE(client.Start(kExtraChannels));
    const std::string text = err.Text();
    EXPECT_NE(text.find("Cannot establish a connection with 127.0.0.1:" + port.Text() + " starting offline\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(recorder.Names(), Strings{"lost"});
    // No listener thread was started.
    EXPECT_EQ(quarna_test::ThreadCount(), threads);

    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument answer;
    EXPECT_FALSE(client.Set(*change));
    EXPECT_FALSE(client.Publish("/ravenna/logs", *change));
    EXPECT_FALSE(client.SendCommand("update"));
    EXPECT_FALSE(client.Query("$.identity", answer));
    SharedJsonDocument config = NewJsonDocument();
    const SharedJsonDocument before = config;
    client.GetConfig(config);
    EXPECT_EQ(config, before);
    EXPECT_EQ(recorder.Names(), Strings{"lost"});
}

TEST(RavennaDeviceClientOffline, CodesThatSayTheDeviceIsGone)
{
    namespace error = boost::asio::error;
    using boost::system::error_code;
    const struct {
        error_code code;
        bool lost;
    } cases[] = {
        {error::connection_refused, true},
        {error::connection_reset, true},
        {error::broken_pipe, true},
        {error::not_connected, true},
        {error::connection_aborted, true},
        {error::host_unreachable, true},
        {error::network_unreachable, true},
        {error::timed_out, true},
        {error::eof, true},
        {boost::system::errc::make_error_code(boost::system::errc::connection_refused), true},
        {error::invalid_argument, false},
        {error::operation_aborted, false},
        {error::access_denied, false},
        // Value 1 of another category: not the system's EPERM.
        {error::host_not_found, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.message());
        EXPECT_EQ(ravenna::is_connection_loss(ravenna::listener_error_code(c.code)), c.lost);
    }
    EXPECT_EQ(ravenna::listener_error_code(error::eof), ravenna::kErrorPeerClosed);
    EXPECT_EQ(ravenna::listener_error_code(error::host_not_found), ravenna::kErrorOther);
    EXPECT_TRUE(ravenna::is_connection_loss(ravenna::kErrorPeerClosed));
    EXPECT_FALSE(ravenna::is_connection_loss(ravenna::kErrorInterrupted));
    EXPECT_FALSE(ravenna::is_connection_loss(ravenna::kErrorOther));
}

class RavennaDeviceClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.Start({"--hold", "1000"})) << sim.Transcript(); }

    std::unique_ptr<CRavennaDeviceClient> MakeClient(const CRavennaDeviceClient::Timeouts& timeouts = {})
    {
        auto client = std::make_unique<CRavennaDeviceClient>("127.0.0.1", sim.Port());
        client->SetTimeouts(timeouts);
        return client;
    }

    void Fault(const std::string& line) { ASSERT_TRUE(sim.Command(line)) << line; }

    // Drops the captures up to the first message on `channel`.
    bool SkipTo(const std::string& channel)
    {
        for (int i = 0; i < 100; ++i) {
            SharedJsonDocument message = sim.NextMessage();
            if (!message)
                return false;
            if (JsonReadStdString(JsonFindMember(*message, "channel")) == channel)
                return true;
        }
        return false;
    }

    SimulatorProcess sim;
};

struct StartCase {
    const char* fault;
    Strings lifecycle;
    bool engineInConfig;
};

TEST_F(RavennaDeviceClientTest, StartTakesTheWholeStateAndSignalsOnTheCallersThread)
{
    const StartCase cases[] = {
        {nullptr, {"tree", "connected"}, true},
        {"{\"fault\":\"no_engine_tree\",\"channel\":\"/service/ravenna/commands\"}", {"connected"}, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "both trees");
        if (c.fault)
            Fault(c.fault);
        auto client = MakeClient();
        Recorder recorder(*client);
        SharedJsonDocument config = NewJsonDocument();
        const SharedJsonDocument before = config;
        client->GetConfig(config);
        EXPECT_EQ(config, before);

        ASSERT_TRUE(client->Start(kExtraChannels));
        EXPECT_EQ(recorder.Names(true), c.lifecycle);
        for (const Recorder::Event& event : recorder.Events()) {
            EXPECT_EQ(event.thread, std::this_thread::get_id()) << event.name;
        }
        EXPECT_EQ(Count(recorder.Names(), "settings"), c.engineInConfig ? 2u : 1u);

        client->GetConfig(config);
        ASSERT_NE(config, before);
        ASSERT_TRUE(config->IsObject());
        EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember(*config, "identity"), "name")), "QUARNA-SIM");
        const JsonValue::ConstMemberIterator last = config->MemberEnd() - 1;
        EXPECT_EQ(JsonReadStdString(last->name) == "_oem_ui_process_engine", c.engineInConfig);
    }
}

TEST_F(RavennaDeviceClientTest, RefusedUpdateLeavesAConnectedClientWithoutState)
{
    Fault("{\"fault\":\"reject\",\"error\":\"500::busy\",\"channel\":\"/service/ravenna/commands\"}");
    auto client = MakeClient();
    Recorder recorder(*client);
    quarna_test::StdoutCapture out;
    ASSERT_TRUE(client->Start(kExtraChannels));
    const std::string text = out.Text();
    EXPECT_NE(text.find("doesn't contain complete tree: [{\"channel\":\"/service/ravenna/commands\""),
              std::string::npos)
        << text;
    EXPECT_EQ(recorder.Names(), Strings{"connected"});
    SharedJsonDocument config;
    client->GetConfig(config);
    EXPECT_FALSE(config);
}

TEST_F(RavennaDeviceClientTest, StartHandshakesSubscribesAndUpdatesInOrder)
{
    auto client = MakeClient();
    ASSERT_TRUE(client->Start(kExtraChannels));
    std::vector<std::string> subscriptions;
    Strings channels;
    for (int i = 0; i < 10; ++i) {
        SharedJsonDocument message = sim.NextMessage();
        ASSERT_TRUE(message);
        channels.push_back(JsonReadStdString(JsonFindMember(*message, "channel")));
        if (channels.back() == "/meta/subscribe")
            subscriptions.push_back(JsonReadStdString(JsonFindMember(*message, "subscription")));
    }
    const std::string h = "/meta/handshake";
    const std::string s = "/meta/subscribe";
    EXPECT_EQ(channels, (Strings{h, s, s, h, s, s, s, s, s, s}));
    EXPECT_EQ(subscriptions, (Strings{"/ravenna/settings", "/ravenna/query", "/ravenna/settings", "/ravenna/query",
                                      "/ravenna/status", "/ravenna/meter", "/ravenna/logs",
                                      "/ravenna/monitoring_meters"}));
    SharedJsonDocument update = sim.NextMessage();
    ASSERT_TRUE(update);
    EXPECT_EQ(JsonToString(*update), "{\"channel\":\"/service/ravenna/commands\",\"id\":\"" +
                                         JsonReadStdString(JsonFindMember(*update, "id")) +
                                         "\",\"clientId\":\"sim-2\",\"data\":{\"command\":\"update\"}}");
}

TEST_F(RavennaDeviceClientTest, LongPollDeliveriesFireTheSignalOfTheirChannelOnTheListenerThread)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    Strings channels = kExtraChannels;
    channels.push_back("/ravenna/other");
    ASSERT_TRUE(client->Start(channels));
    const std::size_t before = recorder.Events().size();

    Fault("{\"push\":\"/ravenna/meter\",\"data\":{\"levels\":[1,2]}}");
    Fault("{\"push\":\"/ravenna/other\",\"data\":{\"x\":1}}");
    Fault("{\"push\":\"/ravenna/status\",\"data\":[1,2]}");
    Fault("{\"push\":\"/ravenna/status\",\"data\":{\"temperature\":41}}");
    Fault("{\"push\":\"/ravenna/logs\",\"data\":{\"logs\":[]}}");
    Fault("{\"push\":\"/ravenna/monitoring_meters\",\"data\":{\"m\":0}}");
    Fault("{\"push\":\"/ravenna/settings\",\"data\":{\"path\":\"$.identity.name\",\"value\":\"RENAMED\"}}");
    ASSERT_TRUE(recorder.WaitFor("settings", 3));

    std::vector<Recorder::Event> events = recorder.Events();
    events.erase(events.begin(), events.begin() + static_cast<long>(before));
    Strings names;
    for (const Recorder::Event& event : events) {
        names.push_back(event.name);
        EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
    }
    EXPECT_EQ(names, (Strings{"meter", "status", "logs", "monitoring_meters", "settings"}));
    EXPECT_EQ(events[0].document, "{\"levels\":[1,2]}");
    EXPECT_EQ(events[1].document, "{\"temperature\":41}");

    // The delivery reached the cache too.
    SharedJsonDocument config;
    client->GetConfig(config);
    ASSERT_TRUE(config);
    EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember(*config, "identity"), "name")), "RENAMED");
}

TEST_F(RavennaDeviceClientTest, WhatTheFirstPollCarriesIsNotLost)
{
    // The update answers late, so that a push made meanwhile is waiting for
    // the first poll.
    Fault("{\"fault\":\"late_reply\",\"delay\":300,\"channel\":\"/service/ravenna/commands\"}");
    auto client = MakeClient();
    Recorder recorder(*client);
    auto starting = std::async(std::launch::async, [&] { return client->Start(kExtraChannels); });
    ASSERT_TRUE(SkipTo("/service/ravenna/commands"));
    Fault("{\"push\":\"/ravenna/status\",\"data\":{\"first\":true}}");
    ASSERT_TRUE(starting.get());
    ASSERT_TRUE(recorder.WaitFor("status"));
}

TEST_F(RavennaDeviceClientTest, QueryFillsTheAnswerAndFiresSigQueryWithTheSameData)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    JsonDocument answer;
    ASSERT_TRUE(JsonParse(answer, "{\"old\":true}"));
    ASSERT_TRUE(client->Query("$.identity.name", answer));
    EXPECT_EQ(JsonToString(answer), "{\"query\":\"$.identity.name\",\"result\":\"QUARNA-SIM\"}");
    std::vector<Recorder::Event> events = recorder.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "query");
    EXPECT_EQ(events.back().document, JsonToString(answer));
    EXPECT_EQ(events.back().thread, std::this_thread::get_id());
    EXPECT_TRUE(SkipTo("/service/ravenna/query"));
}

TEST_F(RavennaDeviceClientTest, SendCommandHandlesTheMessagesOfItsReply)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    const std::size_t settings = Count(recorder.Names(), "settings");
    ASSERT_TRUE(client->SendCommand("update"));
    EXPECT_EQ(Count(recorder.Names(), "settings"), settings + 2);
    EXPECT_EQ(recorder.Names(true), (Strings{"tree", "connected"}));
}

struct RefusalCase {
    const char* fault;
    bool lost;
};

TEST_F(RavennaDeviceClientTest, OnlyAnUnansweredOperationSignalsTheLoss)
{
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.commandRequestMs = 300;
    auto client = MakeClient(timeouts);
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    const RefusalCase cases[] = {
        {"{\"fault\":\"reject\",\"error\":\"403::denied\",\"channel\":\"/service/ravenna/settings\"}", false},
        {"{\"fault\":\"advice_none\",\"channel\":\"/service/ravenna/settings\"}", false},
        {"{\"fault\":\"no_reply\",\"channel\":\"/service/ravenna/settings\"}", true},
    };
    std::size_t losses = 0;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Fault(c.fault);
        EXPECT_FALSE(client->Set(*change));
        losses += c.lost ? 1 : 0;
        EXPECT_EQ(Count(recorder.Names(), "lost"), losses);
        // The link still works.
        EXPECT_TRUE(client->Set(*change));
    }
}

TEST_F(RavennaDeviceClientTest, StopTwiceDisconnectsEachClientOnce)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    client->Stop();
    client->Stop();
    client.reset();
    EXPECT_EQ(Count(sim.DrainChannels(), "/meta/disconnect"), 2u);
    EXPECT_EQ(recorder.Names(true), (Strings{"tree", "connected"}));
}

TEST_F(RavennaDeviceClientTest, OperationsAfterStopSendNothing)
{
    auto client = MakeClient();
    ASSERT_TRUE(client->Start(kExtraChannels));
    client->Stop();
    sim.DrainChannels();
    Recorder recorder(*client);
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument answer;
    EXPECT_FALSE(client->Set(*change));
    EXPECT_FALSE(client->SendCommand("update"));
    EXPECT_FALSE(client->Query("$.identity", answer));
    EXPECT_EQ(sim.DrainChannels(), Strings{});
    EXPECT_EQ(recorder.Names(), Strings{});
}

TEST_F(RavennaDeviceClientTest, UnansweredPollIsALossAndIsTriedAgainAfterTheBackOff)
{
    Fault("{\"fault\":\"no_reply\",\"count\":-1,\"channel\":\"/meta/connect\"}");
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.pollRequestMs = 200;
    timeouts.backOffMs = 100;
    auto client = MakeClient(timeouts);
    Recorder recorder(*client);
    StdoutCapture err(STDERR_FILENO);
    ASSERT_TRUE(client->Start(kExtraChannels));
    ASSERT_TRUE(recorder.WaitFor("lost", 2));
    client->Stop();
    const std::string text = err.Text();
    EXPECT_NE(text.find("error: 15 = connection with peer closed\n"), std::string::npos) << text;
    EXPECT_GE(Count(sim.DrainChannels(), "/meta/connect"), 2u);
}

TEST_F(RavennaDeviceClientTest, StopFromTheListenersOwnSignalLetsTheListenerEnd)
{
    Fault("{\"fault\":\"no_reply\",\"count\":-1,\"channel\":\"/meta/connect\"}");
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.pollRequestMs = 200;
    timeouts.backOffMs = 100;
    auto client = MakeClient(timeouts);
    std::promise<std::thread::id> stopped;
    bool once = false;
    client->sigConnectionLost.connect([&] {
        if (once)
            return;
        once = true;
        client->Stop();
        stopped.set_value(std::this_thread::get_id());
    });
    ASSERT_TRUE(client->Start(kExtraChannels));
    std::future<std::thread::id> stop = stopped.get_future();
    ASSERT_EQ(stop.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(stop.get(), std::this_thread::get_id());
    EXPECT_EQ(Count(sim.DrainChannels(), "/meta/disconnect"), 2u);
    client.reset();
}

TEST_F(RavennaDeviceClientTest, DeviceThatGoesAwayIsALoss)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    StdoutCapture err(STDERR_FILENO);
    EXPECT_EQ(sim.Terminate(), 0);
    ASSERT_TRUE(recorder.WaitFor("lost"));
    client->Stop();
    const std::string text = err.Text();
    // The poll held when the device went ends without a reply, or is reset
    // when the device closes with a request still unread, or its one retry
    // meets a refused connection.
    EXPECT_TRUE(text.find("error: 15 = connection with peer closed\n") != std::string::npos ||
                text.find("error: " + std::to_string(ECONNRESET) + " = ") != std::string::npos ||
                text.find("error: " + std::to_string(ECONNREFUSED) + " = ") != std::string::npos)
        << text;
    // The disconnects meet a refused connection.
    EXPECT_NE(text.find("CRavennaDeviceClient::Impl::Stop: exception! \n"), std::string::npos) << text;
}

// The device forgets sessions that went silent for longer than it advised:
// the poll that comes too late and the command client's next write are
// told to handshake again, and both go on as if nothing had happened; the
// refused write is carried out once, by its retry.
TEST_F(RavennaDeviceClientTest, ForgottenSessionsHandshakeAgainWithoutALoss)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    Fault("{\"max_interval\":300}");
    // A poll answered late: the next one comes after the interval.
    Fault("{\"fault\":\"late_reply\",\"delay\":800,\"channel\":\"/meta/connect\"}");
    // The poller's new handshake, and its poll once it has subscribed.
    int handshakes = 0;
    bool polling = false;
    for (int i = 0; i < 200 && !polling; ++i) {
        SharedJsonDocument message = sim.NextMessage();
        ASSERT_TRUE(message);
        const std::string channel = JsonReadStdString(JsonFindMember(*message, "channel"));
        handshakes += channel == "/meta/handshake" ? 1 : 0;
        polling = handshakes == 3 && channel == "/meta/connect";
    }
    ASSERT_TRUE(polling);
    Fault("{\"push\":\"/ravenna/status\",\"data\":{\"after\":1}}");
    ASSERT_TRUE(recorder.WaitFor("status", 1));

    // The command client has been silent for longer too.
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"ONCE\"}");
    EXPECT_TRUE(client->Set(*change));
    // Everything delivered before the marker has come once it has.
    Fault("{\"push\":\"/ravenna/status\",\"data\":{\"after\":2}}");
    ASSERT_TRUE(recorder.WaitFor("status", 2));
    std::size_t echoes = 0;
    for (const Recorder::Event& event : recorder.Events())
        echoes += event.name == "settings" && event.document == JsonToString(*change) ? 1 : 0;
    EXPECT_EQ(echoes, 1u);
    EXPECT_EQ(Count(recorder.Names(), "lost"), 0u);
}

// The path of a settings document and the device's name in its value, when
// it is the whole device tree.
std::pair<std::string, std::string> PathAndTreeName(const std::string& document)
{
    SharedJsonDocument parsed = Parse(document);
    const std::string path = JsonReadStdString(JsonFindMember(*parsed, "path"));
    const JsonValue& value = JsonFindMember(*parsed, "value");
    return {path, path == "$" ? JsonReadStdString(JsonFindMember(JsonFindMember(value, "identity"), "name")) : ""};
}

// Both sessions are forgotten while the poller waits for a late reply, and
// the device's name changes then, when nobody is subscribed to hear it. Once
// the poller has handshaken again, the client takes the device's whole state
// before it polls on: the cache and the settings handed on have the change,
// and the device was never lost.
TEST_F(RavennaDeviceClientTest, WhatChangedWhileTheSessionWasForgottenIsTakenAfresh)
{
    auto client = MakeClient();
    Recorder recorder(*client);
    ASSERT_TRUE(client->Start(kExtraChannels));
    const std::size_t started = recorder.Events().size();
    Fault("{\"max_interval\":300}");
    // The next poll is answered long after the device forgot its session.
    Fault("{\"fault\":\"late_reply\",\"delay\":3000,\"channel\":\"/meta/connect\"}");
    ASSERT_TRUE(sim.WaitSessionsAtMost(0));
    Fault("{\"push\":\"/ravenna/settings\",\"data\":{\"path\":\"$.identity.name\",\"value\":\"NEW\"}}");

    // The whole device tree with the change, then the engine tree.
    const std::pair<std::string, std::string> changedTree{"$", "NEW"};
    ASSERT_TRUE(recorder.WaitUntil([&](const std::vector<Recorder::Event>& events) {
        for (std::size_t i = started; i + 1 < events.size(); ++i) {
            if (events[i].name == "settings" && PathAndTreeName(events[i].document) == changedTree &&
                events[i + 1].name == "settings" &&
                PathAndTreeName(events[i + 1].document).first == "$._oem_ui_process_engine")
                return true;
        }
        return false;
    }));
    SharedJsonDocument config;
    client->GetConfig(config);
    ASSERT_TRUE(config);
    EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember(*config, "identity"), "name")), "NEW");
    EXPECT_EQ(JsonReadStdString((config->MemberEnd() - 1)->name), "_oem_ui_process_engine");
    EXPECT_EQ(Count(recorder.Names(), "lost"), 0u);
}

TEST_F(RavennaDeviceClientTest, DeviceThatKeepsAskingForAHandshakeIsLost)
{
    Fault("{\"fault\":\"advice_handshake\",\"count\":-1,\"channel\":\"/meta/connect\"}");
    CRavennaDeviceClient::Timeouts timeouts;
    timeouts.backOffMs = 100;
    auto client = MakeClient(timeouts);
    Recorder recorder(*client);
    StdoutCapture err(STDERR_FILENO);
    ASSERT_TRUE(client->Start(kExtraChannels));
    ASSERT_TRUE(recorder.WaitFor("lost"));
    client->Stop();
    const std::string text = err.Text();
    EXPECT_NE(text.find("error: 15 = connection with peer closed\n"), std::string::npos) << text;
    // The command client's and the poller's, then the poller's again.
    EXPECT_GE(Count(sim.DrainChannels(), "/meta/handshake"), 2u + ravenna::listener::kMaxHandshakes);
}

TEST(RepeatableChangeTest, OnlyAPlainValueSetMayBeTakenTwice)
{
    const std::pair<const char*, bool> cases[] = {
        {R"({"path":"$.identity.name","value":"X"})", true},
        {R"({"path":"$._oem_ui_process_engine.music.strips[?(@.id==3)][0].gain","value":-6.5})", true},
        {R"({"path":"$.routing","value":{"inputs":[{"id":1,"name":"actor"}]}})", true},
        {R"([{"path":"$.a","value":1},{"path":"$.b","value":null}])", true},
        // Actions, at the root or at any depth, in the path or the value.
        {R"({"path":"$.actions.create_path","value":{"path":"x"}})", false},
        {R"({"path":"$.actions","value":{"create_path":{}}})", false},
        {R"({"path":"$.actions[0]","value":{}})", false},
        {R"({"path":"$._oem_ui_process_engine.actuatoring.actions.create_action","value":{}})", false},
        {R"({"path":"$._modules[?(@.id==8)][0].actions.add_plugin","value":[1]})", false},
        {R"({"path":"$['actions'].create_path","value":{}})", false},
        {R"({"path":"$._oem_ui_process_engine.actuatoring","value":{"actions":{"create_action":{}}}})", false},
        // Forwarded keys, wheel steps and trigger events.
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event","value":{"key":"home","state":"release"}})", false},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event","value":{"wheel":1}})", false},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event.trigger_event","value":{"id":2}})", false},
        {R"({"path":"$._oem_ui_process_engine","value":{"remote_hw_event":{"wheel":1}}})", false},
        // Members that move something each time they are taken.
        {R"({"path":"$.mixer.strips[?(@.id==3)][0]","value":{"_move_left":true}})", false},
        {R"({"path":"$.mixer.strips[?(@.id==3)][0]","value":{"gain":0,"_move_right":true}})", false},
        {R"({"path":"$.mixer.strips[?(@.id==3)][0]","value":{"_move_group_left":true}})", false},
        {R"({"path":"$.mixer.strips[?(@.id==3)][0]._move_right","value":true})", false},
        {R"({"path":"$.mixer","value":{"strips":[{"id":3,"_move_group_right":true}]}})", false},
        // One that acts makes the whole list act.
        {R"([{"path":"$.a","value":1},{"path":"$.actions.delete_path","value":{}}])", false},
        // Anything not known to be a plain value set.
        {R"({"path":"$.a"})", false},
        {R"({"value":1})", false},
        {R"({"path":"$.a","value":1,"op":"add"})", false},
        {R"({"path":1,"value":1})", false},
        {R"({"path":"","value":1})", false},
        {R"({"path":"a.b","value":1})", false},
        {R"({"command":"save"})", false},
        {R"("$.a")", false},
        {R"([{"path":"$.a","value":1},7])", false},
    };
    for (const auto& c : cases) {
        SharedJsonDocument change = Parse(c.first);
        EXPECT_EQ(IsRepeatableChange(*change), c.second) << c.first;
    }
}

using Clock = std::chrono::steady_clock;

// A client of a kept-alive device, with what it signals recorded and what
// the link prints kept out of the test's output.
struct KeptAliveLink {
    // Started, with the listener's poll held by the device, so that the
    // command client's connection is the only one that waits for its next
    // request.
    bool StartWithPollHeld() { return client.Start(kExtraChannels) && device.WaitTaken("/meta/connect"); }

    KeptAliveDevice device{16};
    CRavennaDeviceClient client{"127.0.0.1", device.Port()};
    Recorder recorder{client};
    StdoutCapture out;
};

std::size_t CountTaken(KeptAliveDevice& device, const std::function<bool(const KeptAliveDevice::Taken&)>& which)
{
    const std::vector<KeptAliveDevice::Taken> taken = device.TakenMessages();
    return static_cast<std::size_t>(std::count_if(taken.begin(), taken.end(), which));
}

std::size_t TimesTaken(KeptAliveDevice& device, const std::string& data)
{
    return CountTaken(device, [&](const KeptAliveDevice::Taken& message) { return message.data == data; });
}

// The device takes every change whole and, the first time a chosen one comes
// on a kept-alive connection, closes that connection without answering: the
// device may have carried it out, and only a plain value set is sent again.
// The caller (the screen's thread in the program) is held a moment at most.
TEST(RavennaDeviceClientCloseTest, ChangeTakenBeforeAnEndOfStreamIsSentAgainOnlyWhenItIsAPlainValue)
{
    constexpr auto kHoldCap = std::chrono::milliseconds(300);
    const struct {
        const char* change;
        bool acts;
    } cases[] = {
        {R"({"path":"$.actions.create_path","value":{"path":"$.a.b"}})", true},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event","value":{"key":"home","state":"release"}})", true},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event","value":{"wheel":1}})", true},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event.trigger_event","value":{"id":2,"state":"on"}})", true},
        {R"({"path":"$._oem_ui_process_engine.actuatoring.actions.create_action","value":{"type":"mute"}})", true},
        {R"({"path":"$._modules[?(@.id==8)][0].actions.add_plugin","value":[{"type":"reverb"}]})", true},
        {R"({"path":"$._oem_ui_process_engine.music.strips[?(@.id==3)][0]","value":{"_move_left":true}})", true},
        {R"({"path":"$.identity.name","value":"TWICE-HARMLESS"})", false},
    };
    KeptAliveLink link;
    ASSERT_TRUE(link.StartWithPollHeld());

    Clock::duration slowestPlain{};
    std::size_t losses = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SharedJsonDocument change = Parse(c.change);
        const std::string data = JsonToString(*change);
        link.device.CloseAfterTaking(data);
        const Clock::time_point start = Clock::now();
        const bool accepted = link.client.Set(*change);
        const Clock::duration hold = Clock::now() - start;
        EXPECT_EQ(TimesTaken(link.device, data), c.acts ? 1u : 2u);
        EXPECT_EQ(accepted, !c.acts);
        // Whether it was carried out stays unknown: the device's state must
        // be taken afresh.
        losses += c.acts ? 1 : 0;
        EXPECT_EQ(Count(link.recorder.Names(), "lost"), losses);

        // An exchange without a close, for the time one takes in this run.
        const Clock::time_point plainStart = Clock::now();
        ASSERT_TRUE(link.client.Set(*Parse(R"({"path":"$.identity.name","value":"PLAIN"})")));
        slowestPlain = std::max(slowestPlain, Clock::now() - plainStart);
        EXPECT_LT(hold, kHoldCap + slowestPlain)
            << std::chrono::duration_cast<std::chrono::milliseconds>(hold).count() << " ms";
    }
}

// A request that no new connection took a byte of is sent again on another;
// when none can carry it, the device is reported lost. Either way nothing is
// lost unseen, and nothing is carried out twice.
TEST(RavennaDeviceClientCloseTest, RequestWhoseNewConnectionFailsIsCarriedOutOnceOrTheDeviceIsLost)
{
    const struct {
        const char* name;
        bool command;
        int resets;
        bool refuse;
        bool delivered;
    } cases[] = {
        {"value, new connection reset", false, 1, false, true},
        {"command, new connection reset", true, 1, false, true},
        {"command, every new connection reset", true, 100, false, false},
        {"value, every new connection reset", false, 100, false, false},
        {"value, refused", false, 0, true, false},
        {"command, refused", true, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptAliveLink link;
        ASSERT_TRUE(link.StartWithPollHeld());
        // The command client's kept-alive connection goes, so that the
        // request needs a new one.
        link.device.ResetNew(c.resets);
        link.device.CloseIdle(c.refuse);
        SharedJsonDocument change = Parse(R"({"path":"$.identity.name","value":"ONCE"})");
        const bool accepted = c.command ? link.client.SendCommand("save") : link.client.Set(*change);
        const std::string data = c.command ? R"({"command":"save"})" : JsonToString(*change);
        EXPECT_EQ(accepted, c.delivered);
        EXPECT_EQ(TimesTaken(link.device, data), c.delivered ? 1u : 0u);
        EXPECT_EQ(Count(link.recorder.Names(), "lost"), c.delivered ? 0u : 1u);
    }
}

constexpr const char* kHandshakeAdvice = R"({"reconnect":"handshake","interval":0})";

std::size_t TakenOn(KeptAliveDevice& device, const std::string& channel)
{
    return CountTaken(device, [&](const KeptAliveDevice::Taken& message) { return message.channel == channel; });
}

// The device answers a message both ways at once: it acknowledges and
// refuses it. Nothing so answered counts as done. A plain value set follows
// the refusal as any refusal (sent again when advised to handshake); a
// command may or may not have been carried out, so it is not sent again and
// the device is reported lost, for its state to be taken afresh.
TEST(RavennaDeviceClientContradictionTest, AMessageBothAcknowledgedAndRefusedIsNeverDone)
{
    const struct {
        const char* name;
        bool command;
        bool refusalFirst;
        const char* advice;
        bool accepted;
        std::size_t taken;
        bool lost;
    } cases[] = {
        {"command", true, false, nullptr, false, 1, true},
        {"command, refusal first", true, true, nullptr, false, 1, true},
        {"command, handshake advised", true, false, kHandshakeAdvice, false, 1, true},
        {"value", false, false, nullptr, false, 1, false},
        {"value, refusal first", false, true, nullptr, false, 1, false},
        {"value, handshake advised", false, false, kHandshakeAdvice, true, 2, false},
        {"value, refusal first, handshake advised", false, true, kHandshakeAdvice, true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptAliveLink link;
        ASSERT_TRUE(link.StartWithPollHeld());
        const std::size_t handshakes = TakenOn(link.device, "/meta/handshake");
        SharedJsonDocument change = Parse(R"({"path":"$.identity.name","value":"BOTH"})");
        const std::string data = c.command ? R"({"command":"save"})" : JsonToString(*change);
        link.device.Contradict(data, c.refusalFirst, c.advice ? c.advice : "");
        const bool accepted = c.command ? link.client.SendCommand("save") : link.client.Set(*change);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(TimesTaken(link.device, data), c.taken);
        EXPECT_EQ(TakenOn(link.device, "/meta/handshake"), handshakes + (c.taken - 1));
        EXPECT_EQ(Count(link.recorder.Names(), "lost"), c.lost ? 1u : 0u);
    }
}

// A poll answered both ways, with the advice to handshake: the listener
// follows the refusal, handshakes again and takes the device's whole state
// before its next poll, with no loss.
TEST(RavennaDeviceClientContradictionTest, APollBothAcknowledgedAndRefusedFollowsTheRefusal)
{
    for (const bool refusalFirst : {false, true}) {
        SCOPED_TRACE(refusalFirst ? "refusal first" : "refusal last");
        KeptAliveLink link;
        link.device.Contradict("\"/meta/connect\"", refusalFirst, kHandshakeAdvice);
        ASSERT_TRUE(link.client.Start(kExtraChannels));
        ASSERT_TRUE(link.device.WaitTaken("/meta/connect", 2));
        Strings channels;
        for (const KeptAliveDevice::Taken& message : link.device.TakenMessages()) {
            if (message.channel != "/meta/subscribe")
                channels.push_back(message.data == R"({"command":"update"})" ? "update" : message.channel);
        }
        const std::string h = "/meta/handshake";
        const std::string p = "/meta/connect";
        EXPECT_EQ(channels, (Strings{h, h, "update", p, h, "update", p}));
        EXPECT_EQ(Count(link.recorder.Names(), "lost"), 0u);
    }
}

} // namespace
