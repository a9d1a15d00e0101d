// OSC remote control end to end: the simulator plays the device engine
// process, the headless engine host attaches to it, and two real OSC peers
// from the liblo tools talk to the host over UDP on 127.0.0.1: oscsend moves
// a send, oscdump prints the engine's feedback.

#include "EngineHostProcess.h"
#include "LocalSimulatorProcess.h"
#include "PeerProcess.h"
#include "TestEnvironment.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using quarna_test::EngineHostProcess;
using quarna_test::LocalSimulatorProcess;
using quarna_test::PeerProcess;
using Clock = std::chrono::steady_clock;

const std::string kRoot = "$._oem_ui_process_engine";

// A UDP port that was free when asked; the engine and oscdump bind any
// address.
int FreeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Sends one datagram to 127.0.0.1:port.
bool SendDatagram(int port, const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const ssize_t sent = ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address),
                                  sizeof address);
    ::close(fd);
    return sent == static_cast<ssize_t>(bytes.size());
}

std::string Text(const JsonValue& value, const char* name)
{
    const JsonValue& member = JsonFindMember(value, name);
    return member.IsString() ? JsonReadStdString(member) : std::string();
}

// oscdump on a port: the lines it prints, each "<time tag> <address>
// <types> <values>".
class OscDump {
public:
    // Starts oscdump and waits until it prints a message sent to it, so
    // that it is known to listen.
    bool Start(int port)
    {
        if (!m_process.Start({QUARNA_OSCDUMP_PATH, "-L", std::to_string(port)}))
            return false;
        using namespace std::string_literals;
        const std::string hello = "/oscdump/listens\0\0\0\0,\0\0\0"s;
        const Clock::time_point until = Clock::now() + 20s;
        // UDP sent before the bind is lost: send again until it shows.
        while (Clock::now() < until) {
            if (!SendDatagram(port, hello))
                return false;
            if (LineWith("/oscdump/listens", std::min(until, Clock::now() + 200ms)))
                return true;
        }
        return false;
    }

    // The first line not read yet that contains `text`; empty when none came
    // before `until`.
    std::optional<std::string> LineWith(const std::string& text, Clock::time_point until)
    {
        while (std::optional<std::string> line = m_process.ReadLine(until)) {
            if (line->find(text) != std::string::npos)
                return line;
        }
        return std::nullopt;
    }

    int Stop() { return m_process.Terminate(); }
    const std::string& Transcript() const { return m_process.Transcript(); }

private:
    PeerProcess m_process;
};

class OSCEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
        ASSERT_TRUE(m_sim.Start({"--music"})) << m_sim.Transcript();
        ASSERT_TRUE(m_host.Start(quarna_test::TestHome() + "/engine.jsonl")) << m_host.Transcript();
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(100))) << m_sim.Transcript();
        // Loaded twice: "main" is missing, the factory state is loaded in its
        // place. What the engine does next it does after the settings below,
        // in order.
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(109), 60s)) << m_sim.Transcript();
        ASSERT_TRUE(m_sim.Next(LocalSimulatorProcess::Received(109), 60s)) << m_sim.Transcript();
    }

    void TearDown() override
    {
        EXPECT_EQ(m_host.Terminate(), 0);
        EXPECT_EQ(m_sim.Quit(), 0);
    }

    // Changes an engine setting from the device's side and waits until the
    // engine has published it: the change has had its effect.
    void Configure(const std::string& section, const std::string& value)
    {
        const std::string path = kRoot + "." + section;
        ASSERT_TRUE(m_sim.Send(R"({"send":"configure","doc":{"path":")" + path + R"(","value":)" + value + "}}"));
        const SharedJsonDocument published = m_sim.Next([&](const JsonValue& line) {
            return LocalSimulatorProcess::Received(107)(line) && Text(line, "channel") == "/ravenna/settings" &&
                   JsonToString(JsonFindMember(line, "document")).find(path) != std::string::npos;
        });
        ASSERT_TRUE(published) << m_sim.Transcript();
    }

    LocalSimulatorProcess m_sim;
    EngineHostProcess m_host;
};

bool IsTwoNodeMatrixWrite(const JsonValue& line)
{
    const JsonValue& document = JsonFindMember(line, "document");
    const std::string path = Text(document, "path");
    const JsonValue& value = JsonFindMember(document, "value");
    return LocalSimulatorProcess::Received(102)(line) && path.rfind("$._modules[?(@.id==5", 0) == 0 &&
           path.size() > 6 && path.compare(path.size() - 6, 6, "nodes!") == 0 && value.IsObject() &&
           value.MemberCount() == 2;
}

TEST_F(OSCEndToEnd, OscsendMovesASendAndOscdumpPrintsTheFeedback)
{
    const int inPort = FreeUdpPort();
    const int outPort = FreeUdpPort();
    ASSERT_GT(inPort, 0);
    ASSERT_GT(outPort, 0);
    OscDump dump;
    ASSERT_TRUE(dump.Start(outPort)) << dump.Transcript();
    Configure("music.remote_control.osc.input1", R"({"enabled":true,"port":")" + std::to_string(inPort) + R"("})");
    Configure("music.remote_control.osc.output1",
              R"({"enabled":true,"address":"127.0.0.1","port":")" + std::to_string(outPort) + R"("})");
    m_sim.TakeAll(LocalSimulatorProcess::Received(102));

    PeerProcess oscsend;
    ASSERT_TRUE(oscsend.Start({QUARNA_OSCSEND_PATH, "127.0.0.1", std::to_string(inPort), "/music/strip/gain", "iif",
                               "1", "3", "-6.5"}));
    EXPECT_EQ(oscsend.Quit(), 0) << oscsend.Transcript();

    // Send 1 is the first bus, strip 3 the third one shown.
    const SharedJsonDocument write = m_sim.Next(IsTwoNodeMatrixWrite);
    ASSERT_TRUE(write) << m_sim.Transcript();
    const std::optional<std::string> feedback =
        dump.LineWith(" /music/strip/gain iif 1 3 -6.500000", Clock::now() + 20s);
    EXPECT_TRUE(feedback) << dump.Transcript();
    dump.Stop();
}

} // namespace
