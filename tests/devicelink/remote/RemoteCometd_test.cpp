// The Bayeux clients and their HTTP/RTSP transport against the device
// simulator on 127.0.0.1.

#include "KeptAliveDevice.h"
#include "SimulatorProcess.h"
#include "StdoutCapture.h"

#include "devicelink/remote/httprtsp_client.h"
#include "devicelink/remote/io_service_helper.h"
#include "devicelink/remote/proxy_request_handler.h"
#include "devicelink/remote/ravenna_client.h"
#include "json/Json.h"

#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

using quarna_test::Acknowledge;
using quarna_test::KeptAliveDevice;
using quarna_test::ListenOnLoopback;
using quarna_test::Reply;
using quarna_test::SendAll;
using quarna_test::SimulatorProcess;
using quarna_test::TakeRequest;
using quarna_test::StdoutCapture;

namespace {

using Strings = std::vector<std::string>;

std::string Text(const JsonValue& object, const char* name)
{
    return JsonReadStdString(JsonFindMember(object, name));
}

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

unsigned ConnectionOf(const SharedJsonDocument& capture)
{
    return capture ? JsonReadUint32(JsonFindMember(*capture, "connection")) : 0;
}

// A peer that acknowledges every message properly in its body but answers
// with the status it is given: the client must believe the status.
class StatusServer {
public:
    explicit StatusServer(int status) : m_status(status)
    {
        m_listen = ListenOnLoopback(m_port);
        if (m_listen < 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        m_thread = std::thread([this] { Run(); });
    }

    ~StatusServer()
    {
        m_stopping = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::shutdown(m_connection.load(), SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }

    const std::string& Port() const { return m_port; }

private:
    void Run()
    {
        while (!m_stopping) {
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            m_connection = fd;
            if (!m_stopping)
                Serve(fd);
            m_connection = -1;
            ::close(fd);
        }
    }

    void Serve(int fd)
    {
        std::string buffer;
        char chunk[4096];
        for (;;) {
            std::string body;
            if (TakeRequest(buffer, body)) {
                const std::string reply = Acknowledge(body, "status-1");
                if (!SendAll(fd, Reply(m_status, reply)))
                    return;
                continue;
            }
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    const int m_status;
    int m_listen = -1;
    std::string m_port;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connection{-1};
    std::thread m_thread;
};

class RemoteCometdTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.Start({"--hold", "200"})) << sim.Transcript(); }

    std::unique_ptr<ravenna::client> MakeClient(bool longPoll = false, std::int64_t requestTimeout = 5000,
                                                Strings extra = {}, std::int64_t resend = 0)
    {
        return std::make_unique<ravenna::client>("127.0.0.1", sim.Port(), std::make_shared<proxy_request_handler>(),
                                                 io, 2000, requestTimeout, resend, longPoll, std::move(extra));
    }

    // Takes the handshake and subscriptions of a client's construction.
    void SkipStart(std::size_t count = 3)
    {
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(sim.NextMessage());
    }

    void Fault(const std::string& line) { ASSERT_TRUE(sim.Command(line)) << line; }

    SimulatorProcess sim;
    io_service_helper io{3, ""};
};

TEST_F(RemoteCometdTest, ConstructionHandshakesAndSubscribesInOrderOnOneConnection)
{
    auto client = MakeClient(true, 5000, {"/ravenna/status", "/ravenna/meter"});
    EXPECT_EQ(client->client_id(), "sim-1");

    SharedJsonDocument first = sim.NextCapture();
    ASSERT_TRUE(first);
    EXPECT_EQ(Text(*first, "request"), "POST /cometd RTSP/1.1");
    const JsonValue& message = JsonFindMember(*first, "message");
    const std::string id = Text(message, "id");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{16}-[0-9]+"))) << id;
    EXPECT_EQ(JsonToString(message),
              "{\"version\":\"1.0\",\"minimumVersion\":\"0.9\",\"channel\":\"/meta/handshake\","
              "\"supportedConnectionTypes\":[\"long-polling\",\"callback-polling\"],\"id\":\"" + id + "\"}");
    // The transport names the connection once itself and the message layer
    // names it again.
    const std::string length = std::to_string(JsonToString(message).size() + 2);
    EXPECT_EQ(JsonToString(JsonFindMember(*first, "headers")),
              "[[\"Connection\",\"Keep-Alive\"],[\"Content-Type\",\"application/json;charset=UTF8\"],"
              "[\"Access-Control-Allow-Origin\",\"*\"],[\"Connection\",\"Keep-Alive\"],[\"Content-Length\",\"" +
                  length + "\"]]");

    Strings subscriptions;
    for (int i = 0; i < 4; ++i) {
        SharedJsonDocument capture = sim.NextCapture();
        ASSERT_TRUE(capture);
        EXPECT_EQ(ConnectionOf(capture), ConnectionOf(first));
        const JsonValue& subscribe = JsonFindMember(*capture, "message");
        const std::string subscribeId = Text(subscribe, "id");
        EXPECT_EQ(JsonToString(subscribe), "{\"channel\":\"/meta/subscribe\",\"id\":\"" + subscribeId +
                                               "\",\"clientId\":\"sim-1\",\"subscription\":\"" +
                                               Text(subscribe, "subscription") + "\"}");
        subscriptions.push_back(Text(subscribe, "subscription"));
    }
    EXPECT_EQ(subscriptions, (Strings{"/ravenna/settings", "/ravenna/query", "/ravenna/status", "/ravenna/meter"}));
}

TEST_F(RemoteCometdTest, CommandClientOffersNoConnectionTypes)
{
    auto client = MakeClient(false);
    SharedJsonDocument handshake = sim.NextMessage();
    ASSERT_TRUE(handshake);
    EXPECT_EQ(JsonToString(JsonFindMember(*handshake, "supportedConnectionTypes")), "[]");
}

TEST_F(RemoteCometdTest, MessageFormsOfConnectPublishUpdateAndDisconnect)
{
    auto client = MakeClient(true);
    SkipStart();
    JsonDocument reply;

    ASSERT_TRUE(client->connect(reply));
    SharedJsonDocument connect = sim.NextMessage();
    EXPECT_EQ(JsonToString(*connect), "{\"channel\":\"/meta/connect\",\"connectionType\":\"callback-polling\","
                                      "\"id\":\"" + Text(*connect, "id") + "\",\"clientId\":\"sim-1\"}");

    SharedJsonDocument data = Parse("{\"path\":\"$.identity.name\",\"value\":\"RENAMED\",\"n\":0.1}");
    ASSERT_TRUE(client->publish("/service/ravenna/settings", *data, reply));
    SharedJsonDocument publish = sim.NextMessage();
    EXPECT_EQ(JsonToString(*publish), "{\"channel\":\"/service/ravenna/settings\",\"id\":\"" + Text(*publish, "id") +
                                          "\",\"clientId\":\"sim-1\",\"data\":{\"path\":\"$.identity.name\","
                                          "\"value\":\"RENAMED\",\"n\":0.10000000000000001}}");

    ASSERT_TRUE(client->update(reply));
    SharedJsonDocument update = sim.NextMessage();
    EXPECT_EQ(JsonToString(JsonFindMember(*update, "data")), "{\"command\":\"update\"}");
    EXPECT_EQ(Text(*update, "channel"), "/service/ravenna/commands");
    // The whole state comes in the same reply, the change above included.
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(reply.Size(), 3u);
    EXPECT_EQ(Text(reply[1], "channel"), "/ravenna/settings");
    const JsonValue& tree = JsonFindMember(reply[1], "data");
    EXPECT_EQ(Text(tree, "path"), "$");
    EXPECT_EQ(Text(JsonFindMember(JsonFindMember(tree, "value"), "identity"), "name"), "RENAMED");
    EXPECT_TRUE(JsonHasMember(JsonFindMember(tree, "value"), "sessions"));
    EXPECT_EQ(Text(JsonFindMember(reply[2], "data"), "path"), "$._oem_ui_process_engine");

    ASSERT_TRUE(client->disconnect());
    SharedJsonDocument disconnect = sim.NextMessage();
    EXPECT_EQ(JsonToString(*disconnect), "{\"channel\":\"/meta/disconnect\",\"connectionType\":\"callback-polling\","
                                         "\"id\":\"" + Text(*disconnect, "id") + "\",\"clientId\":\"sim-1\"}");
}

TEST_F(RemoteCometdTest, QueryIsAnsweredInTheSameReply)
{
    auto client = MakeClient();
    JsonDocument reply;
    SharedJsonDocument query = Parse("{\"query\":\"$.identity.name\"}");
    ASSERT_TRUE(client->publish("/service/ravenna/query", *query, reply));
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(reply.Size(), 2u);
    EXPECT_EQ(Text(reply[0], "channel"), "/service/ravenna/query");
    EXPECT_EQ(Text(reply[1], "channel"), "/ravenna/query");
    EXPECT_EQ(Text(JsonFindMember(reply[1], "data"), "result"), "QUARNA-SIM");
}

TEST_F(RemoteCometdTest, LongPollDeliversSettingsAndPushesOfSubscribedChannelsOnly)
{
    auto command = MakeClient(false);
    auto poll = MakeClient(true, 5000, {"/ravenna/status"});
    JsonDocument reply;

    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"RENAMED\"}");
    ASSERT_TRUE(command->publish("/service/ravenna/settings", *change, reply));
    Fault("{\"push\":\"/ravenna/status\",\"data\":{\"temperature\":41}}");
    Fault("{\"push\":\"/ravenna/meter\",\"data\":{\"levels\":[1,2]}}");

    ASSERT_TRUE(poll->connect(reply));
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(reply.Size(), 3u) << JsonToString(reply);
    EXPECT_EQ(Text(reply[0], "channel"), "/meta/connect");
    EXPECT_EQ(JsonToString(reply[1]),
              "{\"channel\":\"/ravenna/settings\",\"data\":{\"path\":\"$.identity.name\",\"value\":\"RENAMED\"}}");
    EXPECT_EQ(JsonToString(reply[2]), "{\"channel\":\"/ravenna/status\",\"data\":{\"temperature\":41}}");

    // Nothing queued: the poll is held, then acknowledged alone.
    ASSERT_TRUE(poll->connect(reply));
    EXPECT_EQ(reply.Size(), 1u) << JsonToString(reply);
}

TEST_F(RemoteCometdTest, SessionPushesChangeTheSimulatedTree)
{
    auto client = MakeClient();
    const std::string source = "$.sessions.sources[?(@.id==7)][0]";
    Fault("{\"push\":\"/ravenna/settings\",\"data\":{\"path\":\"" + source + "\",\"value\":{\"id\":7,\"name\":\"S7\"}}}");
    Fault("{\"push\":\"/ravenna/settings\",\"data\":{\"path\":\"" + source + "\",\"value\":{\"enabled\":true}}}");
    JsonDocument reply;
    ASSERT_TRUE(client->update(reply));
    const JsonValue* added = JsonPathFind("$", &JsonFindMember(JsonFindMember(reply[1], "data"), "value"), source);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(JsonToString(*added), "{\"id\":7,\"name\":\"S7\",\"enabled\":true}");

    Fault("{\"push\":\"/ravenna/settings\",\"data\":{\"path\":\"" + source + "\",\"value\":null}}");
    ASSERT_TRUE(client->update(reply));
    EXPECT_EQ(JsonPathFind("$", &JsonFindMember(JsonFindMember(reply[1], "data"), "value"), source), nullptr);
}

struct AckCase {
    const char* fault;
    bool acknowledged;
};

// The acknowledgement rules and the transport's limits, one reply form at a
// time; each failure must leave the client able to go on.
TEST_F(RemoteCometdTest, OnlyAnArrayElementWithBooleanSuccessAndTheSameIdAcknowledges)
{
    const AckCase cases[] = {
        {"object_reply", false},     {"successful_string", false}, {"id_number", false},
        {"wrong_id", false},         {"no_id", false},             {"other_id_first", true},
        {"malformed", false},        {"oversized", false},         {"huge_header", false},
        {"garbage_status", false},   {"close_mid_reply", false},   {"peer_request", false},
    };
    auto client = MakeClient();
    JsonDocument reply;
    for (const AckCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Fault(std::string("{\"fault\":\"") + c.fault + "\",\"channel\":\"/meta/subscribe\"}");
        EXPECT_EQ(client->subscribe("/ravenna/meter", reply), c.acknowledged);
        EXPECT_TRUE(client->subscribe("/ravenna/meter", reply));
    }
}

TEST_F(RemoteCometdTest, KeptAliveConnectionIsReusedAndReopenedWhenThePeerClosedIt)
{
    auto client = MakeClient();
    SkipStart();
    JsonDocument reply;
    ASSERT_TRUE(client->subscribe("/ravenna/meter", reply));
    const unsigned first = ConnectionOf(sim.NextCapture());
    EXPECT_EQ(first, 1u);

    Fault("{\"fault\":\"close_after_reply\"}");
    ASSERT_TRUE(client->subscribe("/ravenna/logs", reply));
    EXPECT_EQ(ConnectionOf(sim.NextCapture()), first);
    ASSERT_TRUE(client->subscribe("/ravenna/status", reply));
    const unsigned second = ConnectionOf(sim.NextCapture());
    EXPECT_NE(second, first);
    ASSERT_TRUE(client->subscribe("/ravenna/monitoring_meters", reply));
    EXPECT_EQ(ConnectionOf(sim.NextCapture()), second);
}

TEST_F(RemoteCometdTest, PublishWithoutReplyFailsAsNoAnswerAndTheNextOneWorks)
{
    auto client = MakeClient(false, 300);
    Fault("{\"fault\":\"no_reply\",\"channel\":\"/service/ravenna/settings\"}");
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    ravenna::publish_outcome outcome = ravenna::publish_outcome::accepted;
    StdoutCapture out;
    EXPECT_FALSE(client->publish("/service/ravenna/settings", *change, reply, &outcome));
    const std::string text = out.Text();
    EXPECT_EQ(outcome, ravenna::publish_outcome::no_answer);
    EXPECT_NE(text.find("client::set error null\n"), std::string::npos) << text;
    EXPECT_NE(text.find("timeout: return empty request"), std::string::npos) << text;
    EXPECT_TRUE(client->publish("/service/ravenna/settings", *change, reply, &outcome));
    EXPECT_EQ(outcome, ravenna::publish_outcome::accepted);
}

TEST_F(RemoteCometdTest, LateReplyIsNeverTakenForTheNextExchange)
{
    auto client = MakeClient(false, 300);
    SkipStart();
    JsonDocument reply;
    Fault("{\"fault\":\"late_reply\",\"delay\":1500,\"channel\":\"/meta/subscribe\"}");
    EXPECT_FALSE(client->subscribe("/ravenna/meter", reply));
    const unsigned late = ConnectionOf(sim.NextCapture());
    EXPECT_TRUE(client->subscribe("/ravenna/logs", reply));
    EXPECT_NE(ConnectionOf(sim.NextCapture()), late);
    EXPECT_EQ(Text(reply[0], "subscription"), "/ravenna/logs");
}

TEST_F(RemoteCometdTest, TimedOutRequestIsResentOnANewConnection)
{
    auto client = MakeClient(false, 300, {}, 1);
    SkipStart();
    Fault("{\"fault\":\"no_reply\",\"channel\":\"/meta/subscribe\"}");
    JsonDocument reply;
    EXPECT_TRUE(client->subscribe("/ravenna/meter", reply));
    SharedJsonDocument first = sim.NextCapture();
    SharedJsonDocument second = sim.NextCapture();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(JsonToString(JsonFindMember(*first, "message")), JsonToString(JsonFindMember(*second, "message")));
    EXPECT_NE(ConnectionOf(first), ConnectionOf(second));
}

TEST_F(RemoteCometdTest, RetryAdviceConnectsAndPublishesAgain)
{
    auto client = MakeClient();
    SkipStart();
    Fault("{\"fault\":\"advice_retry\",\"interval\":20,\"channel\":\"/service/ravenna/settings\"}");
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    StdoutCapture out;
    EXPECT_TRUE(client->publish("/service/ravenna/settings", *change, reply));
    const std::string text = out.Text();
    EXPECT_NE(text.find("client::set error [\n    {\n        \"channel\": \"/service/ravenna/settings\""),
              std::string::npos)
        << text;
    EXPECT_EQ(sim.DrainChannels(), (Strings{"/service/ravenna/settings", "/meta/connect", "/service/ravenna/settings"}));
}

TEST_F(RemoteCometdTest, HandshakeAdviceHandshakesResubscribesAndPublishesAgain)
{
    auto client = MakeClient(false, 5000, {"/ravenna/logs"});
    SkipStart(4);
    Fault("{\"fault\":\"advice_handshake\",\"interval\":10,\"channel\":\"/service/ravenna/settings\"}");
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    EXPECT_TRUE(client->publish("/service/ravenna/settings", *change, reply));
    EXPECT_EQ(client->client_id(), "sim-2");
    EXPECT_EQ(sim.DrainChannels(), (Strings{"/service/ravenna/settings", "/meta/handshake", "/meta/subscribe",
                                            "/meta/subscribe", "/meta/subscribe", "/service/ravenna/settings"}));
}

TEST_F(RemoteCometdTest, EndlessAdviceGivesUpAfterThreeAttempts)
{
    Fault("{\"hold\":0}");
    auto client = MakeClient();
    SkipStart();
    Fault("{\"fault\":\"advice_retry\",\"interval\":0,\"count\":-1,\"channel\":\"/service/ravenna/settings\"}");
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    ravenna::publish_outcome outcome = ravenna::publish_outcome::accepted;
    StdoutCapture out;
    EXPECT_FALSE(client->publish("/service/ravenna/settings", *change, reply, &outcome));
    const std::string text = out.Text();
    EXPECT_EQ(outcome, ravenna::publish_outcome::advice_exhausted);
    EXPECT_NE(text.find("giving up"), std::string::npos) << text;
    const std::string p = "/service/ravenna/settings";
    const std::string c = "/meta/connect";
    EXPECT_EQ(sim.DrainChannels(), (Strings{p, c, p, c, p, c, p}));
}

struct RefusalCase {
    const char* fault;
    const char* trace;
};

TEST_F(RemoteCometdTest, RefusalWithoutUsableAdviceIsARejectionNotASuccess)
{
    const RefusalCase cases[] = {
        {"{\"fault\":\"reject\",\"error\":\"403::denied\",\"channel\":\"/service/ravenna/settings\"}",
         "refused: 403::denied"},
        {"{\"fault\":\"advice_none\",\"channel\":\"/service/ravenna/settings\"}", "refused: 402::Advice"},
    };
    auto client = MakeClient();
    SkipStart();
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Fault(c.fault);
        ravenna::publish_outcome outcome = ravenna::publish_outcome::accepted;
        StdoutCapture out;
        EXPECT_FALSE(client->publish("/service/ravenna/settings", *change, reply, &outcome));
        const std::string text = out.Text();
        EXPECT_EQ(outcome, ravenna::publish_outcome::rejected);
        EXPECT_NE(text.find(c.trace), std::string::npos) << text;
        EXPECT_EQ(sim.DrainChannels(), (Strings{"/service/ravenna/settings"}));
    }
    // The link is still good.
    EXPECT_TRUE(client->publish("/service/ravenna/settings", *change, reply));
}

TEST_F(RemoteCometdTest, InterruptEndsAnAdvisedWait)
{
    auto client = MakeClient();
    SkipStart();
    Fault("{\"fault\":\"advice_retry\",\"interval\":15000,\"channel\":\"/service/ravenna/settings\"}");
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    JsonDocument reply;
    ravenna::publish_outcome outcome = ravenna::publish_outcome::accepted;
    auto publishing = std::async(std::launch::async, [&] {
        return client->publish("/service/ravenna/settings", *change, reply, &outcome);
    });
    ASSERT_TRUE(sim.NextMessage());
    client->interrupt();
    EXPECT_FALSE(publishing.get());
    EXPECT_EQ(outcome, ravenna::publish_outcome::interrupted);
}

TEST_F(RemoteCometdTest, FailedHandshakeLeavesAUsableClient)
{
    Fault("{\"fault\":\"reject\",\"channel\":\"/meta/handshake\"}");
    auto client = MakeClient();
    EXPECT_EQ(client->client_id(), "");
    JsonDocument reply;
    EXPECT_TRUE(client->handshake(reply));
    EXPECT_EQ(client->client_id(), "sim-1");
    EXPECT_EQ(sim.DrainChannels(), (Strings{"/meta/handshake", "/meta/subscribe", "/meta/subscribe", "/meta/handshake",
                                            "/meta/subscribe", "/meta/subscribe"}));
}

TEST_F(RemoteCometdTest, UnreachableDeviceThrowsTheSystemError)
{
    // A bound socket that does not listen: connections to it are refused,
    // and no other test can take its port meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));

    StdoutCapture out;
    EXPECT_THROW(ravenna::client("127.0.0.1", port, std::make_shared<proxy_request_handler>(), io, 2000, 2000, 0,
                                 false, {}),
                 boost::system::system_error);
    const std::string text = out.Text();
    EXPECT_NE(text.find("connect error: "), std::string::npos) << text;
    ::close(fd);
}

TEST_F(RemoteCometdTest, TransportReadsHttpAndRtspStatusLines)
{
    httprtsp::client client("127.0.0.1", sim.Port(), std::make_shared<proxy_request_handler>(), io, 0);
    client.connect(2000);
    for (const char* version : {"HTTP/1.1", "RTSP/1.1"}) {
        SCOPED_TRACE(version);
        httprtsp::request request("POST", "/cometd", version);
        request.body = "[{\"channel\":\"/meta/handshake\",\"id\":\"h\"}]";
        const std::optional<httprtsp::reply> answer = client.timed_request(request, 5000, 0);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->version, version);
        EXPECT_EQ(answer->status, 200);
        SharedJsonDocument body = Parse(answer->body);
        EXPECT_TRUE(JsonReadBool(JsonFindMember((*body)[0], "successful")));
        SharedJsonDocument capture = sim.NextCapture();
        ASSERT_TRUE(capture);
        EXPECT_EQ(Text(*capture, "request"), std::string("POST /cometd ") + version);
    }
}

TEST_F(RemoteCometdTest, SimulatorEndsCleanlyOnSigtermWhileAPollIsHeld)
{
    Fault("{\"hold\":15000}");
    auto client = MakeClient(true, 20000);
    SkipStart();
    JsonDocument reply;
    auto polling = std::async(std::launch::async, [&] { return client->connect(reply); });
    ASSERT_TRUE(sim.NextMessage());
    EXPECT_EQ(sim.Terminate(), 0);
    // The device is gone: no reply, or no connection to send it again on.
    bool answered = true;
    try {
        answered = polling.get();
    } catch (const boost::system::system_error&) {
        answered = false;
    }
    EXPECT_FALSE(answered);
}

TEST_F(RemoteCometdTest, SimulatorEndsCleanlyAtTheEndOfItsInput)
{
    auto client = MakeClient();
    EXPECT_EQ(sim.Stop(), 0);
}

TEST(RemoteCometdStatusTest, ReplyWithAFailureStatusIsAFailureWhateverItsBody)
{
    struct Case {
        int status;
        bool accepted;
    };
    const Case cases[] = {{200, true}, {202, true}, {500, false}, {404, false}, {301, false}};
    io_service_helper io{1, ""};
    SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"X\"}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        StatusServer server(c.status);
        StdoutCapture out;
        ravenna::client client("127.0.0.1", server.Port(), std::make_shared<proxy_request_handler>(), io, 2000, 5000,
                               0, false, {});
        EXPECT_EQ(client.client_id(), c.accepted ? "status-1" : "");
        JsonDocument reply;
        ravenna::publish_outcome outcome = ravenna::publish_outcome::no_answer;
        EXPECT_EQ(client.publish("/service/ravenna/settings", *change, reply, &outcome), c.accepted);
        // The device answered: a refusal of the message, not a lost device.
        EXPECT_EQ(outcome, c.accepted ? ravenna::publish_outcome::accepted : ravenna::publish_outcome::rejected);
        const std::string text = out.Text();
        const std::string trace = "cometd reply with status " + std::to_string(c.status);
        EXPECT_EQ(text.find(trace) != std::string::npos, !c.accepted) << text;
    }
}

// The messages taken with the id of each one taken on `channel`, by count.
std::map<std::string, int> TakenById(const std::vector<KeptAliveDevice::Taken>& taken, const std::string& channel)
{
    std::map<std::string, int> counts;
    for (const KeptAliveDevice::Taken& message : taken) {
        if (message.channel == channel)
            ++counts[message.id];
    }
    return counts;
}

const std::string kSettings = "/service/ravenna/settings";

// The device closes the kept-alive connection of the client's next publish
// as the request arrives, in each of the ways a device may; a publish is
// sent again only where the device cannot have taken it, or where taking it
// twice does no harm.
TEST(RemoteCometdKeptAliveTest, PublishThroughAClosedKeptAliveConnectionIsTakenOnce)
{
    using Close = KeptAliveDevice::Close;
    struct Case {
        const char* name;
        Close close;
        bool newConnection;
        bool idempotent;
        bool accepted;
        int taken;
    };
    const Case cases[] = {
        {"unread", Close::unread, false, false, true, 1},
        {"unread, idempotent", Close::unread, false, true, true, 1},
        {"ended then unread", Close::ended_then_unread, false, false, true, 1},
        {"ended then unread, idempotent", Close::ended_then_unread, false, true, true, 1},
        {"ended then unread later", Close::ended_then_unread_later, false, false, true, 1},
        // The device may have carried it out: only a value is set again.
        {"after taking", Close::after_taking, false, false, false, 1},
        {"after taking, idempotent", Close::after_taking, false, true, true, 2},
        // A device at its limit may give up a new connection for a newcomer
        // before reading it; one that closes a new connection after reading
        // refuses the request.
        {"new connection, unread", Close::unread, true, false, true, 1},
        {"new connection, ended then unread later", Close::ended_then_unread_later, true, false, true, 1},
        {"new connection, after taking, idempotent", Close::after_taking, true, true, false, 1},
    };
    io_service_helper io{2, ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptAliveDevice device(16);
        ravenna::client client("127.0.0.1", device.Port(), std::make_shared<proxy_request_handler>(), io, 2000, 5000,
                               0, false, {});
        ASSERT_EQ(client.client_id(), "kept-1");
        if (c.newConnection)
            client.close();
        device.Plan(c.close, c.newConnection);
        SharedJsonDocument change = Parse("{\"path\":\"$.identity.name\",\"value\":\"ONCE\"}");
        JsonDocument reply;
        ravenna::publish_outcome outcome = ravenna::publish_outcome::rejected;
        StdoutCapture out;
        EXPECT_EQ(client.publish(kSettings, *change, reply, &outcome, c.idempotent), c.accepted);
        EXPECT_EQ(outcome, c.accepted ? ravenna::publish_outcome::accepted : ravenna::publish_outcome::no_answer);
        // Sent again, it is the same message: the same id.
        const std::map<std::string, int> taken = TakenById(device.TakenMessages(), kSettings);
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken.begin()->second, c.taken);

        // The next one goes through as usual.
        EXPECT_TRUE(client.publish(kSettings, *change, reply));
        EXPECT_EQ(TakenById(device.TakenMessages(), kSettings).size(), 2u);
    }
}

// Idle connections flood the device, so that the client's kept-alive
// connection is taken over between its publishes: after the device has
// closed it, or at any moment around the next publish. Every publish, a
// command or a value, is acknowledged and taken exactly once.
TEST(RemoteCometdKeptAliveTest, EveryPublishThroughReplacedConnectionsIsTakenOnce)
{
    constexpr int kRounds = 60;
    KeptAliveDevice device(1);
    io_service_helper io{2, ""};
    ravenna::client client("127.0.0.1", device.Port(), std::make_shared<proxy_request_handler>(), io, 2000, 5000, 0,
                           false, {});
    ASSERT_EQ(client.client_id(), "kept-1");
    std::vector<int> idle;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // A newcomer takes the place of the client's waiting connection.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(device.Port())));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(fd);
        // Every third round the client's connection is closed before it
        // writes; otherwise the close and the write race.
        if (round % 3 == 0) {
            ASSERT_TRUE(device.WaitNoneKeptAlive());
        }
        const bool command = round % 2 == 0;
        SharedJsonDocument data = command ? Parse("{\"command\":\"c" + std::to_string(round) + "\"}")
                                          : Parse("{\"path\":\"$.identity.name\",\"value\":\"v" +
                                                  std::to_string(round) + "\"}");
        JsonDocument reply;
        ravenna::publish_outcome outcome = ravenna::publish_outcome::no_answer;
        StdoutCapture out;
        EXPECT_TRUE(client.publish(command ? "/service/ravenna/commands" : kSettings, *data, reply, &outcome, !command))
            << out.Text();
        EXPECT_EQ(outcome, ravenna::publish_outcome::accepted);
    }
    const std::vector<KeptAliveDevice::Taken> taken = device.TakenMessages();
    std::map<std::string, int> byData;
    for (const KeptAliveDevice::Taken& message : taken) {
        if (message.channel != "/meta/handshake" && message.channel != "/meta/subscribe")
            ++byData[message.data];
    }
    EXPECT_EQ(byData.size(), static_cast<std::size_t>(kRounds));
    for (const auto& entry : byData)
        EXPECT_EQ(entry.second, 1) << entry.first;
    EXPECT_GE(device.Replaced(), static_cast<std::size_t>(kRounds / 3));
    for (int fd : idle)
        ::close(fd);
}

} // namespace
