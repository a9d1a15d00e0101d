// The simulator's cometd service in this process: how it copes with many
// connections, with requests that never complete and with request framings
// that proper and improper HTTP/1.1 clients send.

#include "RawHttpClient.h"
#include "SimCometdService.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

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

class SimCometdServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error)) << error;
        ASSERT_TRUE(capture.OpenFile(quarna_test::TestHome() + "/capture.jsonl"));
        service.SetRequestTimeout(200ms);
        ASSERT_TRUE(service.Start(0, error)) << error;
    }

    // A new connection's handshake; its client id, or empty.
    std::string Handshake(RawHttpClient& client)
    {
        if (!client.Connect(service.Port()) || !client.Send(Post(kHandshake)))
            return std::string();
        const SharedJsonDocument body = Body(client.ReadReply(RawHttpClient::In(10s)));
        if (!body || !JsonFindMember((*body)[0], "successful").IsTrue())
            return std::string();
        return Text((*body)[0], "clientId");
    }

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

    JsonDocument status;
    ASSERT_TRUE(JsonParse(status, R"({"state":"ok"})"));
    service.Push("/ravenna/status", status);
    const SharedJsonDocument delivered = Body(poller.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->Size(), 2u);
    EXPECT_EQ(Text((*delivered)[0], "id"), "3");
    EXPECT_EQ(Text((*delivered)[1], "channel"), "/ravenna/status");
    EXPECT_EQ(JsonToString(JsonFindMember((*delivered)[1], "data")), R"({"state":"ok"})");
}

TEST_F(SimCometdServiceTest, WriteWaitsForTheDevicesRoomInOrderWhileOthersAreServed)
{
    // A device whose queue takes `room` more: its writes wait,
    // acknowledgements too.
    std::atomic<int> room{0};
    std::mutex lock;
    std::vector<std::string> taken;
    SimCometdService::DeviceRoutes routes;
    routes.engineChange = [&](const JsonValue& change) {
        std::lock_guard<std::mutex> guard(lock);
        taken.push_back(JsonToString(JsonFindMember(change, "value")));
        --room;
    };
    routes.command = [&](const std::string& command) {
        std::lock_guard<std::mutex> guard(lock);
        taken.push_back(command);
        --room;
    };
    routes.hasRoom = [&] { return room > 0; };
    service.Stop();
    SimCometdService device(tree, capture);
    device.SetDeviceRoutes(std::move(routes));
    std::string error;
    ASSERT_TRUE(device.Start(0, error)) << error;
    const auto handshake = [&](RawHttpClient& client) {
        if (!client.Connect(device.Port()) || !client.Send(Post(kHandshake)))
            return std::string();
        const SharedJsonDocument body = Body(client.ReadReply(RawHttpClient::In(10s)));
        return body ? Text((*body)[0], "clientId") : std::string();
    };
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
    ASSERT_TRUE(second.Send(Post(R"([{"channel":"/service/ravenna/commands","id":"c","clientId":")" + secondId +
                                 R"(","data":{"command":"save"}}])")));
    // Neither is acknowledged, and a third client's query is answered.
    RawHttpClient other;
    const std::string otherId = handshake(other);
    ASSERT_FALSE(otherId.empty());
    ASSERT_TRUE(other.Send(Post(R"([{"channel":"/service/ravenna/query","id":"q","clientId":")" + otherId +
                                R"(","data":{"query":"$.identity"}}])")));
    ASSERT_TRUE(Body(other.ReadReply(RawHttpClient::In(10s))));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(taken.empty());
    }

    // Room for one: the first change alone, nothing acknowledged yet (the
    // service has gone on once the third client's next query is answered).
    room = 1;
    device.RoomMade();
    ASSERT_TRUE(other.Send(Post(R"([{"channel":"/service/ravenna/query","id":"q","clientId":")" + otherId +
                                R"(","data":{"query":"$.identity"}}])")));
    ASSERT_TRUE(Body(other.ReadReply(RawHttpClient::In(10s))));
    std::string early;
    EXPECT_FALSE(first.ReadUntilClosed(RawHttpClient::In(0ms), early));
    EXPECT_EQ(early, "");
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(taken, std::vector<std::string>{"1"});
    }

    // Room for the rest: first come, first served, each acknowledged
    // once all it carries is taken.
    room = 2;
    device.RoomMade();
    const SharedJsonDocument written = Body(first.ReadReply(RawHttpClient::In(10s)));
    const SharedJsonDocument saved = Body(second.ReadReply(RawHttpClient::In(10s)));
    ASSERT_TRUE(written);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(JsonFindMember((*written)[0], "successful").IsTrue());
    EXPECT_TRUE(JsonFindMember((*saved)[0], "successful").IsTrue());
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(taken, (std::vector<std::string>{"1", "2", "save"}));
    device.Stop();
}

} // namespace
