// The simulator's cometd service in this process: how it copes with many
// connections, with requests that never complete and with request framings
// that proper and improper HTTP/1.1 clients send.

#include "RawHttpClient.h"
#include "SimCometdService.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using quarna_test::RawHttpClient;

namespace {

using namespace std::chrono_literals;

const std::string kHandshake =
    R"([{"channel":"/meta/handshake","version":"1.0","supportedConnectionTypes":["long-polling"],"id":"1"}])";

std::string Post(const std::string& body, const std::string& extraHeaders = std::string())
{
    return "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The body of a reply, parsed; null when the reply is not a 200 with JSON.
SharedJsonDocument Body(const std::string& reply)
{
    const std::size_t headEnd = reply.find("\r\n\r\n");
    if (!StartsWith(reply, "HTTP/1.1 200 ") || headEnd == std::string::npos)
        return SharedJsonDocument();
    SharedJsonDocument document = NewJsonDocument();
    if (!JsonParse(*document, reply.substr(headEnd + 4)) || !document->IsArray() || document->Empty())
        return SharedJsonDocument();
    return document;
}

std::string Text(const JsonValue& element, const char* name)
{
    return JsonReadStdString(JsonFindMember(element, name));
}

std::string Message(const std::string& channel, const std::string& clientId, const std::string& rest)
{
    return R"([{"channel":")" + channel + R"(","id":"m","clientId":")" + clientId + "\"" + rest + "}]";
}

std::string Subscribe(const std::string& clientId, const std::string& channel)
{
    return Post(Message("/meta/subscribe", clientId, R"(,"subscription":")" + channel + "\""));
}

std::string Poll(const std::string& clientId)
{
    return Post(Message("/meta/connect", clientId, R"(,"connectionType":"long-polling")"));
}

// What the service captures, read as it comes: a request's line shows that
// the service has read the request, and has done with it what it does at
// once (a poll is held by then).
class CapturedLines {
public:
    ~CapturedLines()
    {
        if (m_reader.joinable())
            m_reader.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The output writes here from now on; the lines are read until it is
    // closed.
    bool Open(SimOutput& output)
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return false;
        m_fd = fds[0];
        if (!output.OpenDescriptor(fds[1])) {
            ::close(fds[1]);
            return false;
        }
        m_reader = std::thread([this] {
            char chunk[16 * 1024];
            for (ssize_t n; (n = ::read(m_fd, chunk, sizeof chunk)) > 0;) {
                std::lock_guard<std::mutex> guard(m_lock);
                m_text.append(chunk, static_cast<std::size_t>(n));
                m_arrived.notify_all();
            }
        });
        return true;
    }

    // Until `text` has come after what was waited for before.
    bool WaitFor(const std::string& text, std::chrono::milliseconds deadline = 10s)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        std::size_t at = std::string::npos;
        m_arrived.wait_for(lock, deadline, [&] { return (at = m_text.find(text, m_from)) != std::string::npos; });
        if (at == std::string::npos)
            return false;
        m_from = at + text.size();
        return true;
    }

private:
    int m_fd = -1;
    std::thread m_reader;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::string m_text;
    std::size_t m_from = 0;
};

// Polls `condition` until it holds or the deadline passes.
bool Becomes(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 10s)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool SessionsBecome(SimCometdService& service,
                    const std::function<bool(const SimCometdService::Sessions&)>& condition)
{
    return Becomes([&] { return condition(service.CurrentSessions()); });
}

class SimCometdServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error)) << error;
        ASSERT_TRUE(captured.Open(capture));
        service.SetRequestTimeout(200ms);
        ASSERT_TRUE(service.Start(0, error)) << error;
    }

    // A new connection's handshake; its client id, or empty. A receive
    // buffer of `receiveBuffer` bytes when not 0.
    std::string Handshake(RawHttpClient& client, int receiveBuffer = 0)
    {
        if (!client.Connect(service.Port(), receiveBuffer) || !client.Send(Post(kHandshake)))
            return std::string();
        const SharedJsonDocument body = Body(client.ReadReply(RawHttpClient::In(10s)));
        if (!body || !JsonFindMember((*body)[0], "successful").IsTrue())
            return std::string();
        return Text((*body)[0], "clientId");
    }

    // Ends the polls held for subscribers of "/ravenna/status".
    void PushStatus()
    {
        JsonDocument status;
        ASSERT_TRUE(JsonParse(status, R"({"state":"ok"})"));
        service.Push("/ravenna/status", status);
    }

    // A new connection's handshake and subscription to `channel`; its
    // client id, or empty.
    std::string Subscribed(RawHttpClient& client, const std::string& channel)
    {
        const std::string clientId = Handshake(client);
        if (clientId.empty() || !client.Send(Subscribe(clientId, channel)) ||
            !Body(client.ReadReply(RawHttpClient::In(10s))))
            return std::string();
        return clientId;
    }

    // A new connection's handshake and an acknowledged device write on it.
    bool Served()
    {
        RawHttpClient client;
        const std::string clientId = Handshake(client);
        if (clientId.empty() ||
            !client.Send(Post(Message("/service/ravenna/settings", clientId,
                                      R"(,"data":{"path":"$.identity.serial","value":"QS-000002"})"))))
            return false;
        const SharedJsonDocument ack = Body(client.ReadReply(RawHttpClient::In(10s)));
        return ack && Text((*ack)[0], "channel") == "/service/ravenna/settings" &&
               JsonFindMember((*ack)[0], "successful").IsTrue();
    }

    // Until what the service holds meets `condition`.
    bool LoadBecomes(const std::function<bool(const SimCometdService::Load&)>& condition,
                     std::chrono::milliseconds deadline = 10s)
    {
        return Becomes([&] { return condition(service.CurrentLoad()); }, deadline);
    }

    // Makes "$.identity.firmware" a text of `bytes` bytes.
    void SetLargeValue(std::size_t bytes)
    {
        JsonDocument change;
        ASSERT_TRUE(JsonParse(change, R"({"path":"$.identity.firmware","value":")" + std::string(bytes, 'f') + "\"}"));
        ASSERT_TRUE(tree.Apply(change));
    }

    std::string QueryLargeValue(const std::string& clientId)
    {
        return Post(Message("/service/ravenna/query", clientId, R"(,"data":{"query":"$.identity.firmware"})"));
    }

    // Read until the capture below is closed.
    CapturedLines captured;
    SimDeviceTree tree;
    SimOutput capture;
    SimCometdService service{tree, capture};
};

TEST_F(SimCometdServiceTest, ServesFortyThousandConnectionsOneAfterAnother)
{
    // More than the threads one process may have: connections that come and
    // go must leave nothing behind.
    constexpr int kConnections = 40000;
    for (int i = 0; i < kConnections; ++i) {
        RawHttpClient client;
        const std::string clientId = Handshake(client);
        ASSERT_FALSE(clientId.empty()) << "connection " << i;
    }
}

TEST_F(SimCometdServiceTest, UnfinishedOrAmbiguousRequestIsAnsweredAndClosed)
{
    struct Case {
        std::string bytes;
        const char* status;
    };
    const std::string post = "POST /cometd HTTP/1.1\r\n";
    const Case cases[] = {
        // Not whole within the request time-out.
        {post + "Content-Le", " 408 "},
        {post + "Content-Length: 100\r\n\r\n[{\"channel\"", " 408 "},
        {post + "Transfer-Encoding: chunked\r\n\r\n4\r\n[{}]\r\n", " 408 "},
        // Where the body ends is not certain.
        {post + "Content-Length: 4\r\nContent-Length: 4\r\n\r\n[{}]", "HTTP/1.1 400 "},
        {post + "Content-Length: +4\r\n\r\n[{}]", "HTTP/1.1 400 "},
        {post + "Content-Length: -4\r\n\r\n[{}]", "HTTP/1.1 400 "},
        {post + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n[{}]\r\n0\r\n\r\n",
         "HTTP/1.1 400 "},
        {post + "Transfer-Encoding: chunked\r\n\r\n4x\r\n[{}]\r\n0\r\n\r\n", "HTTP/1.1 400 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        RawHttpClient client;
        ASSERT_TRUE(client.Connect(service.Port()));
        ASSERT_TRUE(client.Send(c.bytes));
        std::string received;
        ASSERT_TRUE(client.ReadUntilClosed(RawHttpClient::In(10s), received));
        EXPECT_NE(received.find(c.status), std::string::npos) << received;
    }
    // The service goes on serving.
    RawHttpClient client;
    EXPECT_FALSE(Handshake(client).empty());
}

TEST_F(SimCometdServiceTest, ChunkedHandshakeIsAnsweredOnAConnectionThatStaysOpen)
{
    RawHttpClient client;
    ASSERT_TRUE(client.Connect(service.Port()));
    const std::string first = kHandshake.substr(0, 20);
    const std::string rest = kHandshake.substr(20);
    char sizes[2][16];
    std::snprintf(sizes[0], sizeof sizes[0], "%zx", first.size());
    std::snprintf(sizes[1], sizeof sizes[1], "%zX;part=2", rest.size());
    ASSERT_TRUE(client.Send("POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                            "Transfer-Encoding: chunked\r\n\r\n" +
                            std::string(sizes[0]) + "\r\n" + first + "\r\n" + sizes[1] + "\r\n" + rest +
                            "\r\n0\r\nX-Checksum: none\r\n\r\n"));
    const SharedJsonDocument body = Body(client.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(body);
    EXPECT_TRUE(JsonFindMember((*body)[0], "successful").IsTrue());
    EXPECT_EQ(Text((*body)[0], "id"), "1");
    const std::string clientId = Text((*body)[0], "clientId");
    ASSERT_FALSE(clientId.empty());

    // The same connection carries the next request.
    ASSERT_TRUE(client.Send(
        Post(R"([{"channel":"/meta/subscribe","subscription":"/ravenna/status","id":"2","clientId":")" + clientId +
             "\"}]")));
    const SharedJsonDocument subscribed = Body(client.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(subscribed);
    EXPECT_TRUE(JsonFindMember((*subscribed)[0], "successful").IsTrue());
}

TEST_F(SimCometdServiceTest, HeldPollLeavesOtherConnectionsServedAndEndsWithADelivery)
{
    service.SetHold(SimCometdService::kMaxHoldMs);
    RawHttpClient poller;
    const std::string clientId = Handshake(poller);
    ASSERT_FALSE(clientId.empty());
    ASSERT_TRUE(poller.Send(
        Post(R"([{"channel":"/meta/subscribe","subscription":"/ravenna/status","id":"2","clientId":")" + clientId +
             "\"}]")));
    ASSERT_TRUE(Body(poller.ReadReply(RawHttpClient::In(10s))));
    ASSERT_TRUE(poller.Send(Post(R"([{"channel":"/meta/connect","connectionType":"long-polling","id":"3","clientId":")" +
                                 clientId + "\"}]")));

    // Served while the poll is held.
    RawHttpClient other;
    EXPECT_FALSE(Handshake(other).empty());

    PushStatus();
    const SharedJsonDocument delivered = Body(poller.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->Size(), 2u);
    EXPECT_EQ(Text((*delivered)[0], "id"), "3");
    EXPECT_EQ(Text((*delivered)[1], "channel"), "/ravenna/status");
    EXPECT_EQ(JsonToString(JsonFindMember((*delivered)[1], "data")), R"({"state":"ok"})");
}

// A device whose engine takes as many writes and commands as it is given
// room for; the rest wait, acknowledgements too.
class RoomLimitedDevice {
public:
    RoomLimitedDevice(SimDeviceTree& tree, SimOutput& capture) : m_device(tree, capture)
    {
        SimCometdService::DeviceRoutes routes;
        routes.engineChange = [this](const JsonValue& change) { Take(JsonToString(JsonFindMember(change, "value"))); };
        routes.command = [this](const std::string& command) { Take(command); };
        routes.hasRoom = [this] { return m_room > 0; };
        m_device.SetDeviceRoutes(std::move(routes));
    }

    SimCometdService& Service() { return m_device; }
    void MakeRoom(int room)
    {
        m_room = room;
        m_device.RoomMade();
    }
    std::vector<std::string> Taken()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_taken;
    }
    // The client id, or empty.
    std::string Handshake(RawHttpClient& client)
    {
        if (!client.Connect(m_device.Port()) || !client.Send(Post(kHandshake)))
            return std::string();
        const SharedJsonDocument body = Body(client.ReadReply(RawHttpClient::In(10s)));
        return body ? Text((*body)[0], "clientId") : std::string();
    }

private:
    void Take(std::string what)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_taken.push_back(std::move(what));
        --m_room;
    }

    std::atomic<int> m_room{0};
    std::mutex m_lock;
    std::vector<std::string> m_taken;
    // Last: its I/O thread takes what the members above keep.
    SimCometdService m_device;
};

TEST_F(SimCometdServiceTest, WriteWaitsForTheDevicesRoomInOrderWhileOthersAreServed)
{
    service.Stop();
    RoomLimitedDevice device(tree, capture);
    std::string error;
    ASSERT_TRUE(device.Service().Start(0, error)) << error;
    const auto handshake = [&](RawHttpClient& client) { return device.Handshake(client); };
    const std::string kPath = "$._oem_ui_process_engine.music.x";
    const auto write = [&](const std::string& clientId, const std::string& values) {
        return Post(R"([{"channel":"/service/ravenna/settings","id":"w","clientId":")" + clientId +
                    R"(","data":[)" + values + "]}]");
    };

    RawHttpClient first;
    RawHttpClient second;
    const std::string firstId = handshake(first);
    const std::string secondId = handshake(second);
    ASSERT_FALSE(firstId.empty());
    ASSERT_FALSE(secondId.empty());
    ASSERT_TRUE(first.Send(write(firstId, R"({"path":")" + kPath + R"(","value":1},{"path":")" + kPath +
                                             R"(","value":2})")));
    // The first write has come before the command is sent.
    ASSERT_TRUE(captured.WaitFor(R"("id":"w")"));
    ASSERT_TRUE(second.Send(Post(R"([{"channel":"/service/ravenna/commands","id":"c","clientId":")" + secondId +
                                 R"(","data":{"command":"save"}}])")));
    // Neither is acknowledged, and a third client's query is answered.
    RawHttpClient other;
    const std::string otherId = handshake(other);
    ASSERT_FALSE(otherId.empty());
    ASSERT_TRUE(other.Send(Post(R"([{"channel":"/service/ravenna/query","id":"q","clientId":")" + otherId +
                                R"(","data":{"query":"$.identity"}}])")));
    ASSERT_TRUE(Body(other.ReadReply(RawHttpClient::In(10s))));
    EXPECT_TRUE(device.Taken().empty());

    // Room for one: the first change alone, nothing acknowledged yet (the
    // service has gone on once the third client's next query is answered).
    device.MakeRoom(1);
    ASSERT_TRUE(other.Send(Post(R"([{"channel":"/service/ravenna/query","id":"q","clientId":")" + otherId +
                                R"(","data":{"query":"$.identity"}}])")));
    ASSERT_TRUE(Body(other.ReadReply(RawHttpClient::In(10s))));
    std::string early;
    EXPECT_FALSE(first.ReadUntilClosed(RawHttpClient::In(0ms), early));
    EXPECT_EQ(early, "");
    EXPECT_EQ(device.Taken(), std::vector<std::string>{"1"});

    // Room for the rest: first come, first served, each acknowledged
    // once all it carries is taken.
    device.MakeRoom(2);
    const SharedJsonDocument written = Body(first.ReadReply(RawHttpClient::In(10s)));
    const SharedJsonDocument saved = Body(second.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(written);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(JsonFindMember((*written)[0], "successful").IsTrue());
    EXPECT_TRUE(JsonFindMember((*saved)[0], "successful").IsTrue());
    EXPECT_EQ(device.Taken(), (std::vector<std::string>{"1", "2", "save"}));
    device.Service().Stop();
}

} // namespace

namespace {

// A write that waits for the device's room goes with its client: whether the
// client closed or reset its connection, the write is dropped at once and
// never carried out when room comes, while a later client's write is.
TEST_F(SimCometdServiceTest, WritesOfClientsThatLeftWhileWaitingForRoomAreNotCarriedOut)
{
    constexpr int kLeavers = 6;
    service.Stop();
    RoomLimitedDevice device(tree, capture);
    device.Service().SetConnectionLimit(2);
    std::string error;
    ASSERT_TRUE(device.Service().Start(0, error)) << error;
    const auto loadBecomes = [&](const std::function<bool(const SimCometdService::Load&)>& condition) {
        return Becomes([&] { return condition(device.Service().CurrentLoad()); });
    };
    const auto handshake = [&](RawHttpClient& client) { return device.Handshake(client); };
    const auto write = [&](const std::string& clientId, int value) {
        return Post(R"([{"channel":"/service/ravenna/settings","id":"w","clientId":")" + clientId +
                    R"(","data":{"path":"$._oem_ui_process_engine.music.x","value":)" + std::to_string(value) +
                    "}}]");
    };

    // One at a time, each leaving while its write waits; a command too.
    for (int i = 0; i < kLeavers; ++i) {
        SCOPED_TRACE(i);
        RawHttpClient leaver;
        const std::string clientId = handshake(leaver);
        ASSERT_FALSE(clientId.empty());
        ASSERT_TRUE(leaver.Send(i == 0 ? Post(R"([{"channel":"/service/ravenna/commands","id":"c","clientId":")" +
                                              clientId + R"(","data":{"command":"save"}}])")
                                       : write(clientId, i)));
        ASSERT_TRUE(loadBecomes([](const SimCometdService::Load& load) { return load.roomWaiters == 1; }));
        if (i % 2)
            leaver.Reset();
        else
            leaver.Close();
        EXPECT_TRUE(loadBecomes([](const SimCometdService::Load& load) {
            return load.roomWaiters == 0 && load.connections == 0;
        }));
    }
    // Several waiting at once, gone together.
    std::vector<std::unique_ptr<RawHttpClient>> leavers;
    for (int i = 0; i < 2; ++i) {
        leavers.push_back(std::make_unique<RawHttpClient>());
        const std::string clientId = handshake(*leavers.back());
        ASSERT_FALSE(clientId.empty());
        ASSERT_TRUE(leavers.back()->Send(write(clientId, 100 + i)));
    }
    ASSERT_TRUE(loadBecomes([](const SimCometdService::Load& load) { return load.roomWaiters == 2; }));
    leavers.clear();
    EXPECT_TRUE(loadBecomes([](const SimCometdService::Load& load) { return load.roomWaiters == 0; }));

    // Room comes: only the write of a client still there is carried out
    // and acknowledged.
    device.MakeRoom(10);
    RawHttpClient stayer;
    const std::string stayerId = handshake(stayer);
    ASSERT_FALSE(stayerId.empty());
    ASSERT_TRUE(stayer.Send(write(stayerId, 7)));
    const SharedJsonDocument ack = Body(stayer.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(ack);
    EXPECT_TRUE(JsonFindMember((*ack)[0], "successful").IsTrue());
    EXPECT_EQ(device.Taken(), std::vector<std::string>{"7"});
}

// A write acknowledged while it waits for the device's room is carried out
// once when room comes, whether its client is forgotten meanwhile for its
// silence or for the queues' budget; the reply holds that acknowledgement
// alone. A command that waits is acknowledged only when taken: a client
// forgotten meanwhile is refused and the command is not carried out.
TEST_F(SimCometdServiceTest, WriteWaitingForRoomIsAcknowledgedAndCarriedOutOnceOrRefusedAndNot)
{
    struct Case {
        const char* name;
        bool bCommand;
        bool bBudget;
    };
    const Case cases[] = {
        {"write, client silent", false, false},
        {"write, queues over budget", false, true},
        {"command, client silent", true, false},
        {"command, queues over budget", true, true},
    };
    service.Stop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomLimitedDevice device(tree, capture);
        std::string error;
        ASSERT_TRUE(device.Service().Start(0, error)) << error;
        RawHttpClient client;
        const std::string clientId = device.Handshake(client);
        ASSERT_FALSE(clientId.empty());
        ASSERT_TRUE(client.Send(Subscribe(clientId, "/ravenna/status")));
        ASSERT_TRUE(Body(client.ReadReply(RawHttpClient::In(10s))));
        ASSERT_TRUE(client.Send(
            c.bCommand ? Post(R"([{"channel":"/service/ravenna/commands","id":"w","clientId":")" + clientId +
                              R"(","data":{"command":"save"}}])")
                       : Post(R"([{"channel":"/service/ravenna/settings","id":"w","clientId":")" + clientId +
                              R"(","data":{"path":"$._oem_ui_process_engine.music.x","value":7}}])")));
        ASSERT_TRUE(Becomes([&] { return device.Service().CurrentLoad().roomWaiters == 1; }));

        if (c.bBudget) {
            device.Service().SetQueueBudget(1);
            JsonDocument status;
            ASSERT_TRUE(JsonParse(status, R"({"state":"ok"})"));
            device.Service().Push("/ravenna/status", status);
        } else {
            device.Service().SetMaxInterval(50ms);
        }
        ASSERT_TRUE(
            SessionsBecome(device.Service(), [](const SimCometdService::Sessions& s) { return s.clients == 0; }));

        device.MakeRoom(10);
        const SharedJsonDocument reply = Body(client.ReadReply(RawHttpClient::In(10s)));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->Size(), 1u) << JsonToString(*reply);
        EXPECT_EQ(Text((*reply)[0], "id"), "w");
        EXPECT_EQ(JsonFindMember((*reply)[0], "successful").IsTrue(), !c.bCommand);
        EXPECT_EQ(device.Taken(), c.bCommand ? std::vector<std::string>{} : std::vector<std::string>{"7"});
        device.Service().Stop();
    }
}

// Client text that a conforming reader would refuse goes no further than the
// request that carries it: the client is told why, and nothing is applied,
// kept or delivered to anyone.
TEST_F(SimCometdServiceTest, TextThatIsNotUtf8IsRefusedAndGoesNowhere)
{
    service.SetHold(SimCometdService::kMaxHoldMs);
    RawHttpClient listener;
    const std::string listenerId = Subscribed(listener, "/ravenna/settings");
    ASSERT_FALSE(listenerId.empty());
    RawHttpClient writer;
    const std::string writerId = Handshake(writer);
    ASSERT_FALSE(writerId.empty());
    const std::string before = JsonToString(*tree.Snapshot());

    const auto change = [&](const std::string& path, const std::string& value) {
        return Message("/service/ravenna/settings", writerId,
                       R"(,"data":{"path":")" + path + R"(","value":)" + value + "}");
    };
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"a name holding FF FE", change("$.identity.name", "\"QUARNA\xFF\xFE\"")},
        {"a member name", change("$.identity", "{\"n\xFF\":1}")},
        {"a path", change("$.identity.n\xC0\xAF", "1")},
        {"one change of several", Message("/service/ravenna/settings", writerId,
                                           R"(,"data":[{"path":"$.identity.name","value":"fine"},)"
                                           R"({"path":"$.identity.model","value":"\uDC00"}])")},
        {"a surrogate, raw", change("$.identity.name", "\"\xED\xA0\x80\"")},
        {"a command", Message("/service/ravenna/commands", writerId, ",\"data\":{\"command\":\"save\xE2\x82\"}")},
        {"a query", Message("/service/ravenna/query", writerId, ",\"data\":{\"query\":\"$.identity\x80\"}")},
        {"a handshake's id", "[{\"channel\":\"/meta/handshake\",\"version\":\"1.0\",\"id\":\"\xFE\"}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writer.Send(Post(c.body)));
        const std::string reply = writer.ReadReply(RawHttpClient::In(10s));
        EXPECT_TRUE(StartsWith(reply, "HTTP/1.1 400 ")) << reply;
        EXPECT_NE(reply.find("string is not UTF-8"), std::string::npos) << reply;
    }
    EXPECT_EQ(JsonToString(*tree.Snapshot()), before);

    // Text beyond ASCII that is UTF-8, raw and escaped, goes through on the
    // same connection, and it is all the listener is given.
    const std::string name = "Quarna \xC3\xA9 \xF0\x9F\x8E\x9B";
    ASSERT_TRUE(writer.Send(Post(change("$.identity.name", "\"Quarna \\u00e9 \\uD83C\\uDF9B\""))));
    ASSERT_TRUE(Body(writer.ReadReply(RawHttpClient::In(10s))));
    const SharedJsonDocument stored = tree.SnapshotAt("$.identity.name");
    ASSERT_TRUE(stored);
    EXPECT_EQ(JsonReadStdString(*stored), name);
    ASSERT_TRUE(listener.Send(Poll(listenerId)));
    const SharedJsonDocument delivered = Body(listener.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->Size(), 2u) << JsonToString(*delivered);
    EXPECT_EQ(JsonReadStdString(JsonFindMember(JsonFindMember((*delivered)[1], "data"), "value")), name);
}

// Every status line names the protocol of the connection's requests, and
// only a version the simulator speaks: HTTP/1.1 for HTTP, RTSP where the
// client speaks RTSP.
TEST_F(SimCometdServiceTest, StatusLinesSpeakTheProtocolOfTheRequests)
{
    const auto request = [](const char* version, const std::string& rest) {
        return std::string("POST /cometd ") + version + "\r\nHost: 127.0.0.1\r\n" + rest;
    };
    const auto overLong = [](std::string head) {
        // Exactly one byte beyond the limit and no end of head: the
        // simulator has read all of it when it answers.
        head.resize(SimHttpRequestParser::kMaxHeadBytes + 1, 'x');
        return head;
    };
    const std::string body = "Content-Length: " + std::to_string(kHandshake.size()) + "\r\n\r\n" + kHandshake;
    struct Case {
        const char* name;
        std::string earlier; // a whole request before, on the same connection
        std::string bytes;
        const char* status;
    };
    const Case cases[] = {
        {"HTTP/1.1", "", request("HTTP/1.1", body), "HTTP/1.1 200 OK\r\n"},
        {"HTTP/1.0", "", request("HTTP/1.0", body), "HTTP/1.1 200 OK\r\n"},
        {"RTSP/1.1", "", request("RTSP/1.1", body), "RTSP/1.1 200 OK\r\n"},
        {"HTTP/2.0", "", request("HTTP/2.0", "\r\n"), "HTTP/1.1 400 Bad Request\r\n"},
        {"RTSP/2.0", "", request("RTSP/2.0", "\r\n"), "RTSP/1.0 400 Bad Request\r\n"},
        {"body not JSON", "", request("RTSP/1.1", "Content-Length: 1\r\n\r\n["), "RTSP/1.1 400 Bad Request\r\n"},
        {"head over the limit", "", overLong(request("HTTP/1.1", "X-Filler: ")), "HTTP/1.1 400 Bad Request\r\n"},
        {"head over the limit, RTSP", "", overLong(request("RTSP/1.1", "X-Filler: ")),
         "RTSP/1.1 400 Bad Request\r\n"},
        {"request line over the limit", "", overLong("POST /"), "HTTP/1.1 400 Bad Request\r\n"},
        {"incomplete head", "", request("HTTP/1.1", "Content-Le"), "HTTP/1.1 408 Request Timeout\r\n"},
        {"incomplete body, RTSP", "", request("RTSP/1.1", "Content-Length: 9\r\n\r\n[{"),
         "RTSP/1.1 408 Request Timeout\r\n"},
        {"incomplete request line", "", "POST /com", "HTTP/1.1 408 Request Timeout\r\n"},
        {"incomplete request line after RTSP", request("RTSP/1.1", body), "POST /com",
         "RTSP/1.1 408 Request Timeout\r\n"},
        {"head over the limit after RTSP", request("RTSP/1.1", body), overLong("POST /"),
         "RTSP/1.1 400 Bad Request\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpClient client;
        ASSERT_TRUE(client.Connect(service.Port()));
        if (!c.earlier.empty()) {
            ASSERT_TRUE(client.Send(c.earlier));
            ASSERT_FALSE(client.ReadReply(RawHttpClient::In(10s)).empty());
        }
        ASSERT_TRUE(client.Send(c.bytes));
        const std::string reply = client.ReadReply(RawHttpClient::In(10s));
        EXPECT_TRUE(StartsWith(reply, c.status)) << reply;
    }
}

// A connection that never sends a request is closed after the idle time;
// one whose request is being served (a held poll) is not idle, however long
// the client has been silent.
TEST_F(SimCometdServiceTest, IdleConnectionIsClosedAndAHeldPollIsNot)
{
    constexpr auto kIdle = 300ms;
    service.SetIdleTimeout(kIdle);
    service.SetHold(SimCometdService::kMaxHoldMs);
    RawHttpClient poller;
    const std::string pollerId = Subscribed(poller, "/ravenna/status");
    ASSERT_FALSE(pollerId.empty());
    ASSERT_TRUE(poller.Send(Poll(pollerId)));

    // Silent from the start, and silent after a request was answered.
    RawHttpClient silent;
    ASSERT_TRUE(silent.Connect(service.Port()));
    RawHttpClient answered;
    ASSERT_FALSE(Handshake(answered).empty());
    std::string received;
    EXPECT_TRUE(silent.ReadUntilClosed(RawHttpClient::In(30s), received));
    EXPECT_EQ(received, "");
    EXPECT_TRUE(answered.ReadUntilClosed(RawHttpClient::In(30s), received));
    EXPECT_EQ(received, "");

    // The poll has been held longer than the idle time by now.
    PushStatus();
    const SharedJsonDocument delivered = Body(poller.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Size(), 2u);
}

// An upload that keeps coming is read to its end, however long it takes in
// all: only silence inside a request ends it. The upload goes on well beyond
// the request time-out, a chunk after each answer of a second service to a
// query (which a pause of the first service's thread does not hold up).
TEST_F(SimCometdServiceTest, SlowUploadThatKeepsComingIsReadWhole)
{
    // Pauses of seconds were seen between two chunks on a loaded machine.
    constexpr auto kRequestTimeout = 4s;
    service.SetRequestTimeout(kRequestTimeout);
    SimCometdService pacer(tree, capture);
    std::string error;
    ASSERT_TRUE(pacer.Start(0, error)) << error;
    RawHttpClient other;
    ASSERT_TRUE(other.Connect(pacer.Port()));
    ASSERT_TRUE(other.Send(Post(kHandshake)));
    const SharedJsonDocument handshake = Body(other.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(handshake);
    const std::string query =
        Post(Message("/service/ravenna/query", Text((*handshake)[0], "clientId"), R"(,"data":{"query":"$"})"));

    RawHttpClient uploader;
    ASSERT_TRUE(uploader.Connect(service.Port()));
    const auto chunk = [](const std::string& data) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", data.size());
        return size + data + "\r\n";
    };
    const std::string head = R"([{"channel":"/meta/handshake","version":"1.0","id":"up","ext":{"pad":")";
    ASSERT_TRUE(uploader.Send("POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                              chunk(head)));
    constexpr std::size_t kFiller = 256;
    const std::string filler = chunk(std::string(kFiller, 'x'));
    std::size_t sent = head.size();
    const auto start = std::chrono::steady_clock::now();
    int chunks = 0;
    while (std::chrono::steady_clock::now() - start < 3 * kRequestTimeout / 2 || chunks < 16) {
        ASSERT_LT(sent, SimHttpRequestParser::kMaxBodyBytes / 2) << "the service answered too fast to pace by";
        if (!uploader.Send(filler)) {
            std::string answer;
            uploader.ReadUntilClosed(RawHttpClient::In(1s), answer);
            FAIL() << "cut off after " << chunks << " chunks, "
                   << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                          .count()
                   << " ms: " << answer;
        }
        sent += kFiller;
        ++chunks;
        ASSERT_TRUE(other.Send(query));
        ASSERT_TRUE(Body(other.ReadReply(RawHttpClient::In(10s))));
    }
    ASSERT_TRUE(uploader.Send(chunk("\"}}]") + "0\r\n\r\n"));
    const SharedJsonDocument reply = Body(uploader.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(reply) << chunks << " chunks";
    EXPECT_EQ(Text((*reply)[0], "id"), "up");
    EXPECT_TRUE(JsonFindMember((*reply)[0], "successful").IsTrue());
}

// Beyond the limit on connections a new one takes the place of the one that
// has waited longest for its next request; while there is such a one, polls
// being held stay. When every connection holds a poll, the poll held longest
// goes.
TEST_F(SimCometdServiceTest, ConnectionLimitKeepsTheClientsThatTalk)
{
    service.SetHold(SimCometdService::kMaxHoldMs);
    service.SetConnectionLimit(3);
    // The poll is held once the service has captured it.
    const auto holdPoll = [&](RawHttpClient& client, const std::string& clientId) {
        return client.Send(Poll(clientId)) &&
               captured.WaitFor(R"("clientId":")" + clientId + R"(","connectionType")");
    };

    RawHttpClient poller;
    const std::string pollerId = Subscribed(poller, "/ravenna/status");
    ASSERT_FALSE(pollerId.empty());
    ASSERT_TRUE(holdPoll(poller, pollerId));
    RawHttpClient silent;
    ASSERT_TRUE(silent.Connect(service.Port()));
    RawHttpClient talker;
    const std::string talkerId = Subscribed(talker, "/ravenna/status");
    ASSERT_FALSE(talkerId.empty());

    // Three open: the silent one, accepted before the talker was answered,
    // has waited longest; the held poll, silent longer still, stays.
    RawHttpClient newcomer;
    ASSERT_FALSE(Handshake(newcomer).empty());
    std::string received;
    EXPECT_TRUE(silent.ReadUntilClosed(RawHttpClient::In(10s), received));
    EXPECT_EQ(received, "");
    // With a reset: whatever it had sent meanwhile was not taken.
    EXPECT_TRUE(silent.WasReset());
    ASSERT_TRUE(talker.Send(Post(Message("/service/ravenna/query", talkerId, R"(,"data":{"query":"$.identity"})"))));
    EXPECT_TRUE(Body(talker.ReadReply(RawHttpClient::In(10s))));

    // The newcomer goes for a third poll; then every connection holds a
    // poll, and the next new one takes the place of the poller's, which
    // ends unanswered.
    ASSERT_TRUE(holdPoll(talker, talkerId));
    RawHttpClient third;
    const std::string thirdId = Subscribed(third, "/ravenna/status");
    ASSERT_FALSE(thirdId.empty());
    ASSERT_TRUE(holdPoll(third, thirdId));
    EXPECT_TRUE(newcomer.ReadUntilClosed(RawHttpClient::In(10s), received));
    RawHttpClient last;
    EXPECT_FALSE(Handshake(last).empty());
    received.clear();
    EXPECT_TRUE(poller.ReadUntilClosed(RawHttpClient::In(10s), received));
    EXPECT_EQ(received, "");

    // The other polls last until their delivery.
    PushStatus();
    for (RawHttpClient* client : {&talker, &third}) {
        const SharedJsonDocument delivered = Body(client->ReadReply(RawHttpClient::In(10s)));
        ASSERT_TRUE(delivered);
        EXPECT_EQ(delivered->Size(), 2u);
    }
}

// Hostile clients that keep their connections waiting on themselves, more
// of them than the service takes: a new client is served throughout, and the
// replies held for them stay within the budget (one reply over it at most,
// until the oldest goes).
TEST_F(SimCometdServiceTest, ClientsWaitedOnDoNotLockOthersOutOrGrowMemory)
{
    constexpr std::size_t kLimit = 6;
    constexpr int kAttackers = 8;
    constexpr std::size_t kLarge = 3 * 1024 * 1024;
    constexpr std::size_t kBudget = 2 * kLarge;
    // Beyond what the system's buffers take of a reply unread.
    constexpr int kSmallWindow = 64 * 1024;
    service.SetHold(SimCometdService::kMaxHoldMs);
    service.SetConnectionLimit(kLimit);
    service.SetReplyBudget(kBudget);

    enum class Attack { PipelinedUnread, LargeUnread, SentUnread, OneClientsPolls, PollAndClose };
    struct Case {
        const char* name;
        Attack attack;
    };
    const Case cases[] = {
        {"100 pipelined queries of the whole tree, never read", Attack::PipelinedUnread},
        {"a query of a large value, never read", Attack::LargeUnread},
        {"a query of a value the system takes whole, never read", Attack::SentUnread},
        {"a poll of one and the same client on each", Attack::OneClientsPolls},
        {"a poll of one client, the connection closed at once", Attack::PollAndClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.attack == Attack::LargeUnread)
            SetLargeValue(kLarge);
        // More than the reader's window, less than what the system holds
        // for the connection besides.
        if (c.attack == Attack::SentUnread)
            SetLargeValue(300 * 1024);
        RawHttpClient owner;
        const std::string sharedId = Subscribed(owner, "/ravenna/status");
        ASSERT_FALSE(sharedId.empty());
        owner.Close();
        std::vector<std::unique_ptr<RawHttpClient>> attackers;
        for (int i = 0; i < kAttackers; ++i) {
            attackers.push_back(std::make_unique<RawHttpClient>());
            RawHttpClient& attacker = *attackers.back();
            switch (c.attack) {
            case Attack::PipelinedUnread: {
                const std::string clientId = Handshake(attacker, kSmallWindow);
                ASSERT_FALSE(clientId.empty());
                std::string queries;
                for (int q = 0; q < 100; ++q)
                    queries += Post(Message("/service/ravenna/query", clientId, R"(,"data":{"query":"$"})"));
                ASSERT_TRUE(attacker.Send(queries));
                break;
            }
            case Attack::LargeUnread:
            case Attack::SentUnread: {
                const std::string clientId = Handshake(attacker, kSmallWindow);
                ASSERT_FALSE(clientId.empty());
                ASSERT_TRUE(attacker.Send(QueryLargeValue(clientId)));
                ASSERT_TRUE(captured.WaitFor(R"("query":"$.identity.firmware")"));
                if (c.attack == Attack::SentUnread) {
                    ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.replyBytes == 0; }));
                }
                break;
            }
            case Attack::OneClientsPolls:
            case Attack::PollAndClose:
                ASSERT_TRUE(attacker.Connect(service.Port()));
                ASSERT_TRUE(attacker.Send(Poll(sharedId)));
                ASSERT_TRUE(captured.WaitFor(R"("clientId":")" + sharedId + R"(","connectionType")"));
                if (c.attack == Attack::PollAndClose)
                    attacker.Close();
                break;
            }
            const SimCometdService::Load load = service.CurrentLoad();
            EXPECT_LE(load.connections, kLimit);
            EXPECT_LE(load.leaving, kLimit);
            EXPECT_LE(load.replyBytes, static_cast<long long>(kBudget + kLarge + 64 * 1024));
        }

        const SimCometdService::Load during = service.CurrentLoad();
        EXPECT_TRUE(Served());
        switch (c.attack) {
        case Attack::PipelinedUnread:
        case Attack::LargeUnread:
            // The attack bites: replies wait on their readers.
            EXPECT_GT(during.replyBytes, 0);
            break;
        case Attack::SentUnread:
            // Those given up for newer ones still deliver what they sent.
            EXPECT_GT(during.leaving, 0u);
            break;
        case Attack::OneClientsPolls: {
            // Each poll was answered as the next one came; the last is
            // held until its delivery.
            EXPECT_EQ(during.heldPolls, 1u);
            for (int i = 0; i + 1 < kAttackers; ++i) {
                std::string received;
                EXPECT_TRUE(attackers[i]->ReadUntilClosed(RawHttpClient::In(10s), received));
                EXPECT_TRUE(StartsWith(received, "HTTP/1.1 408 ")) << i << ": " << received;
            }
            PushStatus();
            const SharedJsonDocument delivered = Body(attackers.back()->ReadReply(RawHttpClient::In(10s)));
            ASSERT_TRUE(delivered);
            EXPECT_EQ(delivered->Size(), 2u);
            break;
        }
        case Attack::PollAndClose:
            // Well before the hold ends, no poll is held for a peer that
            // has gone.
            EXPECT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 0; }));
            break;
        }
        // Once the attackers go, everything they held goes with them.
        attackers.clear();
        EXPECT_TRUE(LoadBecomes([](const SimCometdService::Load& load) {
            return load.connections == 0 && load.heldPolls == 0 && load.replyBytes == 0 && load.leaving == 0;
        }));
        EXPECT_TRUE(Served());
    }
}

// A reply handed to the system whole is not yet with its reader: when the
// reader's connection must give way for a newcomer, the newcomer is served
// and the reader still gets every byte. A reader that asks nothing more then
// sees an orderly end; one that sends its next request meanwhile sees a
// reset, which tells it that the request was not taken (and it is not).
TEST_F(SimCometdServiceTest, SlowReadersConnectionGivenUpForANewcomerStillGetsItsWholeReply)
{
    constexpr std::size_t kValue = 300 * 1024;
    service.SetConnectionLimit(1);
    SetLargeValue(kValue);

    for (const bool bAsksAgain : {false, true}) {
        SCOPED_TRACE(bAsksAgain ? "sends its next request" : "asks nothing more");
        RawHttpClient reader;
        const std::string readerId = Handshake(reader, 64 * 1024);
        ASSERT_FALSE(readerId.empty());
        ASSERT_TRUE(reader.Send(QueryLargeValue(readerId)));
        ASSERT_TRUE(captured.WaitFor(R"("query":"$.identity.firmware")"));
        // All of the reply is with the system, more than the reader's window.
        ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.replyBytes == 0; }));

        RawHttpClient newcomer;
        EXPECT_FALSE(Handshake(newcomer).empty());
        const SimCometdService::Load during = service.CurrentLoad();
        EXPECT_EQ(during.connections, 1u);
        EXPECT_EQ(during.leaving, 1u);

        const SharedJsonDocument answer = Body(reader.ReadReply(RawHttpClient::In(10s)));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->Size(), 2u);
        const JsonValue& result = JsonFindMember(JsonFindMember((*answer)[1], "data"), "result");
        ASSERT_TRUE(result.IsString());
        EXPECT_EQ(result.GetStringLength(), kValue);
        if (bAsksAgain) {
            ASSERT_TRUE(reader.Send(Post(Message("/service/ravenna/settings", readerId,
                                                 R"(,"data":{"path":"$.identity.name","value":"dropped"})"))));
        }
        std::string after;
        EXPECT_TRUE(reader.ReadUntilClosed(RawHttpClient::In(10s), after));
        EXPECT_EQ(after, "");
        if (bAsksAgain)
            EXPECT_TRUE(reader.ResetFollows(RawHttpClient::In(10s)));
        else
            EXPECT_FALSE(reader.ResetFollows(RawHttpClient::In(500ms)));
        EXPECT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.leaving == 0; }));
        newcomer.Close();
        EXPECT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.connections == 0; }));
    }
    EXPECT_NE(JsonReadStdString(*tree.SnapshotAt("$.identity.name")), "dropped");
}

// A connection that gave way, read and dropped its peer's next request, and
// is closed before its peer has taken the reply it owes, by the write
// time-out or as the stalest of too many leaving connections: the system
// still delivers the whole reply, then the end of the stream. The dropped
// write is not carried out.
TEST_F(SimCometdServiceTest, ALeavingConnectionClosedEarlyStillDeliversTheWholeReplyItOwes)
{
    constexpr std::size_t kValue = 200 * 1024;
    constexpr int kSmallWindow = 4 * 1024;
    enum class Closed { ByTheWriteTimeOut, AsTheStalestLeaving };
    struct Case {
        const char* name;
        Closed how;
    };
    SetLargeValue(kValue);
    service.SetConnectionLimit(1);
    const auto closedEarly = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // Long enough for the dropped request to be read first, even on a
        // loaded machine; the other case never meets it.
        service.SetWriteTimeout(c.how == Closed::ByTheWriteTimeOut ? 3s : 60s);
        // A reader that takes nothing for now, with all of a query's reply
        // handed to the system; a newcomer takes its place.
        const auto leaveOwing = [&](RawHttpClient& reader, RawHttpClient& newcomer, std::string& readerId) {
            readerId = Handshake(reader, kSmallWindow);
            ASSERT_FALSE(readerId.empty());
            ASSERT_TRUE(reader.Send(QueryLargeValue(readerId)));
            ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.replyBytes == 0; }));
            EXPECT_FALSE(Handshake(newcomer).empty());
        };
        RawHttpClient reader;
        RawHttpClient newcomer;
        std::string readerId;
        leaveOwing(reader, newcomer, readerId);
        ASSERT_EQ(service.CurrentLoad().leaving, 1u);
        ASSERT_TRUE(reader.Send(Post(Message("/service/ravenna/settings", readerId,
                                             R"(,"data":{"path":"$.identity.name","value":"dropped"})"))));
        ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.leavingDropped == 1; }));

        RawHttpClient second;
        RawHttpClient third;
        std::string secondId;
        if (c.how == Closed::AsTheStalestLeaving) {
            // The newcomer leaves in its turn: two leaving at a cap of one.
            newcomer.Close();
            ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.connections == 0; }));
            leaveOwing(second, third, secondId);
        }
        // Closed, with the reply still held by the system.
        ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.leavingDropped == 0; }));

        // The reply, whole, and then the end of the stream.
        std::string received;
        EXPECT_TRUE(reader.ReadUntilClosed(RawHttpClient::In(10s), received));
        EXPECT_FALSE(reader.WasReset());
        const SharedJsonDocument answer = Body(received);
        ASSERT_TRUE(answer) << "the owed reply was cut after " << received.size() << " bytes"
                            << (reader.WasReset() ? " by a reset" : "");
        ASSERT_EQ(answer->Size(), 2u);
        const JsonValue& result = JsonFindMember(JsonFindMember((*answer)[1], "data"), "result");
        ASSERT_TRUE(result.IsString());
        EXPECT_EQ(result.GetStringLength(), kValue);

        if (c.how == Closed::AsTheStalestLeaving) {
            // The second one, still leaving, delivers on.
            EXPECT_TRUE(Body(second.ReadReply(RawHttpClient::In(10s))));
            third.Close();
        }
        newcomer.Close();
        EXPECT_TRUE(LoadBecomes([](const SimCometdService::Load& load) {
            return load.connections == 0 && load.leaving == 0;
        }));
    };
    for (const Case& c : {Case{"the write time-out", Closed::ByTheWriteTimeOut},
                          Case{"the stalest of too many leaving", Closed::AsTheStalestLeaving}})
        closedEarly(c);
    EXPECT_NE(JsonReadStdString(*tree.SnapshotAt("$.identity.name")), "dropped");
}

// A reader that keeps taking a large reply, however slowly in all, gets the
// whole of it; one that stops taking it loses its connection after the
// write time-out.
TEST_F(SimCometdServiceTest, SlowReaderGetsAllOfItsReplyAndOneThatStopsIsClosed)
{
    constexpr std::size_t kLarge = 8 * 1024 * 1024;
    constexpr std::size_t kRead = 256 * 1024;
    // Pauses of seconds were seen on a loaded machine.
    service.SetWriteTimeout(2s);
    SetLargeValue(kLarge);

    RawHttpClient stopper;
    const std::string stopperId = Handshake(stopper);
    ASSERT_FALSE(stopperId.empty());
    ASSERT_TRUE(stopper.Send(QueryLargeValue(stopperId)));
    ASSERT_TRUE(stopper.Take(kRead, RawHttpClient::In(10s)));

    // A small window: the reply waits on the reader's reads.
    RawHttpClient reader;
    const std::string readerId = Handshake(reader, 64 * 1024);
    ASSERT_FALSE(readerId.empty());
    ASSERT_TRUE(reader.Send(QueryLargeValue(readerId)));
    ASSERT_TRUE(reader.Take(kRead, RawHttpClient::In(10s)));
    EXPECT_GT(service.CurrentLoad().replyBytes, 0);
    // A read every 100 ms: the reply takes longer than the time-out in all.
    std::size_t taken = kRead;
    while (taken + kRead < kLarge) {
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(reader.Take(kRead, RawHttpClient::In(10s))) << "cut off after " << taken << " bytes";
        taken += kRead;
    }
    const SharedJsonDocument answer = Body(reader.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->Size(), 2u);
    const JsonValue& result = JsonFindMember(JsonFindMember((*answer)[1], "data"), "result");
    ASSERT_TRUE(result.IsString());
    EXPECT_EQ(result.GetStringLength(), kLarge);

    // The stopper has been closed meanwhile, or is soon.
    std::string received;
    EXPECT_TRUE(stopper.ReadUntilClosed(RawHttpClient::In(30s), received));
    EXPECT_LT(received.size(), kLarge);
}

} // namespace

namespace {

// The reply's first element: a refusal of a forgotten client, with the
// advice to handshake again.
void ExpectUnknownClient(const std::string& reply)
{
    const SharedJsonDocument body = Body(reply);
    ASSERT_TRUE(body) << reply;
    const JsonValue& refusal = (*body)[0];
    EXPECT_TRUE(JsonFindMember(refusal, "successful").IsFalse());
    EXPECT_EQ(Text(refusal, "error"), "402::Unknown client");
    EXPECT_EQ(Text(JsonFindMember(refusal, "advice"), "reconnect"), "handshake");
}

// A client that has not polled for longer than the advised interval is
// forgotten with what was queued for it, and is told so at its next message;
// a write of it is not carried out. A client whose poll is held stays.
TEST_F(SimCometdServiceTest, SilentClientIsForgottenWithItsQueueAndToldToHandshakeAgain)
{
    service.SetHold(SimCometdService::kMaxHoldMs);
    RawHttpClient poller;
    const std::string pollerId = Subscribed(poller, "/ravenna/status");
    ASSERT_FALSE(pollerId.empty());
    ASSERT_TRUE(poller.Send(Poll(pollerId)));

    RawHttpClient silent;
    ASSERT_TRUE(silent.Connect(service.Port()));
    ASSERT_TRUE(silent.Send(Post(kHandshake)));
    const SharedJsonDocument welcome = Body(silent.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(welcome);
    EXPECT_EQ(JsonFindMember(JsonFindMember((*welcome)[0], "advice"), "maxInterval").GetInt(),
              SimCometdService::kMaxIntervalMs);
    const std::string silentId = Text((*welcome)[0], "clientId");
    ASSERT_TRUE(silent.Send(Subscribe(silentId, "/ravenna/settings")));
    ASSERT_TRUE(Body(silent.ReadReply(RawHttpClient::In(10s))));
    JsonDocument change;
    ASSERT_TRUE(JsonParse(change, R"({"path":"$.identity.name","value":"queued"})"));
    for (int i = 0; i < 3; ++i)
        service.Push("/ravenna/settings", change);
    EXPECT_EQ(service.CurrentSessions().deliveries, 3u);
    ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 1; }));

    // The held poll keeps its client, however long it is held.
    service.SetMaxInterval(100ms);
    ASSERT_TRUE(SessionsBecome(service, [](const SimCometdService::Sessions& s) { return s.clients == 1; }));
    const SimCometdService::Sessions left = service.CurrentSessions();
    EXPECT_EQ(left.deliveries, 0u);
    EXPECT_EQ(left.bytes, 0u);

    ASSERT_TRUE(silent.Send(Poll(silentId)));
    ExpectUnknownClient(silent.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(silent.Send(Post(Message("/service/ravenna/settings", silentId,
                                         R"(,"data":{"path":"$.identity.name","value":"stale"})"))));
    ExpectUnknownClient(silent.ReadReply(RawHttpClient::In(10s)));
    EXPECT_EQ(JsonReadStdString(*tree.SnapshotAt("$.identity.name")), "queued");

    PushStatus();
    const SharedJsonDocument delivered = Body(poller.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->Size(), 2u);
    EXPECT_EQ(Text((*delivered)[1], "channel"), "/ravenna/status");
}

// Beyond the budget of all queues, the clients that polled least recently
// are forgotten first; the others keep every event, in order.
TEST_F(SimCometdServiceTest, QueueBudgetForgetsTheClientsThatPolledLeastRecently)
{
    service.SetHold(0);
    const std::string channels[] = {"/x/first", "/x/second", "/x/third"};
    RawHttpClient clients[3];
    std::string ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = Subscribed(clients[i], channels[i]);
        ASSERT_FALSE(ids[i].empty());
        ASSERT_TRUE(clients[i].Send(Poll(ids[i])));
        ASSERT_TRUE(Body(clients[i].ReadReply(RawHttpClient::In(10s))));
    }
    const auto push = [&](int client, int count) {
        for (int n = 0; n < count; ++n) {
            JsonDocument event;
            ASSERT_TRUE(JsonParse(event, R"({"n":)" + std::to_string(100 + n) + "}"));
            service.Push(channels[client], event);
        }
    };
    push(0, 5);
    push(1, 5);
    const std::size_t perEvent = service.CurrentSessions().bytes / 10;
    ASSERT_GT(perEvent, 0u);
    // Room for 13 events: the third client's 5 leave no room for the first
    // client's, which polled least recently.
    service.SetQueueBudget(13 * perEvent);
    push(2, 5);
    ASSERT_TRUE(SessionsBecome(service, [](const SimCometdService::Sessions& s) { return s.clients == 2; }));
    EXPECT_EQ(service.CurrentSessions().deliveries, 10u);

    ASSERT_TRUE(clients[0].Send(Poll(ids[0])));
    ExpectUnknownClient(clients[0].ReadReply(RawHttpClient::In(10s)));
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(clients[i].Send(Poll(ids[i])));
        const SharedJsonDocument delivered = Body(clients[i].ReadReply(RawHttpClient::In(10s)));
        ASSERT_TRUE(delivered);
        ASSERT_EQ(delivered->Size(), 6u);
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(JsonToString(JsonFindMember((*delivered)[n + 1], "data")), R"({"n":)" + std::to_string(100 + n) + "}");
    }
    EXPECT_EQ(service.CurrentSessions().bytes, 0u);
}

// A client whose held poll ended because its connection closed was there
// all along: however much longer than the interval its poll was held, its
// next poll is served, not refused as a stranger's.
TEST_F(SimCometdServiceTest, ClientWhosePollWasHeldLongerThanTheIntervalIsKnownWhenItPollsAgain)
{
    constexpr auto kInterval = 1000ms;
    service.SetHold(SimCometdService::kMaxHoldMs);
    service.SetMaxInterval(kInterval);
    RawHttpClient first;
    const std::string clientId = Subscribed(first, "/ravenna/status");
    ASSERT_FALSE(clientId.empty());
    ASSERT_TRUE(first.Send(Poll(clientId)));
    ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 1; }));
    // What is tested is time passing with the poll held, not an ordering.
    std::this_thread::sleep_for(kInterval * 2);
    first.Close();
    ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 0; }));

    RawHttpClient second;
    ASSERT_TRUE(second.Connect(service.Port()));
    ASSERT_TRUE(second.Send(Poll(clientId)));
    ASSERT_TRUE(LoadBecomes([](const SimCometdService::Load& load) { return load.heldPolls == 1; }));
    PushStatus();
    const SharedJsonDocument delivered = Body(second.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(JsonFindMember((*delivered)[0], "successful").IsTrue());
    ASSERT_EQ(delivered->Size(), 2u);
    EXPECT_EQ(Text((*delivered)[1], "channel"), "/ravenna/status");
}

} // namespace
