// OSC remote control end to end: the simulator plays the device engine
// process, the headless engine host attaches to it, and two real OSC peers
// from the liblo tools talk to the host over UDP on 127.0.0.1: oscsend moves
// a send, oscdump prints the engine's feedback; every command of the
// remote-control table goes to the host as a datagram.

#include "EngineHostProcess.h"
#include "LocalSimulatorProcess.h"
#include "PeerProcess.h"
#include "TestEnvironment.h"
#include "UdpLoopback.h"

#include "engine/osc/CVXOSCMessage.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using quarna_test::EngineHostProcess;
using quarna_test::LocalSimulatorProcess;
using quarna_test::PeerProcess;
using quarna_test::FreeUdpPort;
using quarna_test::SendDatagram;
using Clock = std::chrono::steady_clock;
using oem_ui_process::music_engine::CVXOSCMessage;

const std::string kRoot = "$._oem_ui_process_engine";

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

// Every command of the remote-control table, sent as a datagram to the
// running engine, ends in the change that the engine publishes to the
// device. The flag commands name their member from the received address:
// their change documents must hold their own texts all the way through
// the link's queued hand-over to the engine.
struct RemoteCommand {
    const char* text; // the message in its text form
    std::string path;
    const char* member;
};

std::string SendPath(int stripId, int busId)
{
    return kRoot + ".music.mixer.strips[?(@.id==" + std::to_string(stripId) + ")][0].sends[?(@.id==" +
           std::to_string(busId) + ")][0]";
}

std::string BusPath(int busId)
{
    return kRoot + ".music.mixer.busses[?(@.id==" + std::to_string(busId) + ")][0]";
}

TEST_F(OSCEndToEnd, EveryRemoteControlCommandReachesTheDevice)
{
    const int inPort = FreeUdpPort();
    ASSERT_GT(inPort, 0);
    Configure("music.remote_control.osc.input1", R"({"enabled":true,"port":")" + std::to_string(inPort) + R"("})");
    // Strip 1000 is the musician's own on bus 3; the other physical strips
    // are the band.
    Configure("music.mixer.strips[?(@.id==1000)][0]", R"({"self_cue_id":3})");

    // Send 1 is bus 0, strip 3 the third displayed one (1002); the bus
    // commands act on bus 1, the groups on bus 3, "mymonitor" on bus 4.
    const RemoteCommand kCommands[] = {
        {"/music/strip/gain 1 3 -6.5", SendPath(1002, 0), R"("gain":-65)"},
        {"/music/strip/pan 1 3 -0.5", SendPath(1002, 0), R"("pan":-50)"},
        {"/music/strip/solo 1 3 1", SendPath(1002, 0), R"("solo":true)"},
        {"/music/strip/mute 1 3 1", SendPath(1002, 0), R"("mute":true)"},
        {"/music/bus/master_gain 2 2.5", BusPath(1), R"("master_gain":25)"},
        {"/music/bus/ref 2", BusPath(1), R"("ref":true)"},
        {"/music/bus/mute 2 1", BusPath(1), R"("mute":true)"},
        {"/music/bus/dim 2 1", BusPath(1), R"("dim":true)"},
        {"/music/bus/mono 2 1", BusPath(1), R"("downmix":true)"},
        {"/music/me/myself/gain 4 -3.0", SendPath(1000, 3), R"("gain":-30)"},
        {"/music/me/myself/solo 4 1", SendPath(1000, 3), R"("solo":true)"},
        {"/music/me/myself/mute 4 1", SendPath(1000, 3), R"("mute":true)"},
        {"/music/me/myband/gain 4 -2.0", SendPath(1001, 3), R"("gain":-20)"},
        {"/music/me/myband/solo 4 1", SendPath(1001, 3), R"("solo":true)"},
        {"/music/me/myband/mute 4 1", SendPath(1001, 3), R"("mute":true)"},
        {"/music/me/myaux/gain 4 -4.0", SendPath(104, 3), R"("gain":-40)"},
        {"/music/me/myaux/solo 4 1", SendPath(104, 3), R"("solo":true)"},
        {"/music/me/myaux/mute 4 1", SendPath(104, 3), R"("mute":true)"},
        {"/music/me/mymonitor/master_gain 5 -3.5", BusPath(4), R"("master_gain":-35)"},
        {"/music/me/mymonitor/ref 5", BusPath(4), R"("ref":true)"},
        {"/music/me/mymonitor/mute 5 1", BusPath(4), R"("mute":true)"},
        {"/music/me/mymonitor/dim 5 1", BusPath(4), R"("dim":true)"},
        {"/music/me/mymonitor/mono 5 1", BusPath(4), R"("downmix":true)"},
    };
    for (const RemoteCommand& command : kCommands) {
        SCOPED_TRACE(command.text);
        CVXOSCMessage message;
        ASSERT_TRUE(message.FromText(command.text));
        std::string bytes(static_cast<std::size_t>(message.GetSize()), '\0');
        ASSERT_TRUE(message.Encode(bytes.data(), message.GetSize(), nullptr));
        ASSERT_TRUE(SendDatagram(inPort, bytes));
        const SharedJsonDocument published = m_sim.Next([&](const JsonValue& line) {
            if (!LocalSimulatorProcess::Received(107)(line) || Text(line, "channel") != "/ravenna/settings")
                return false;
            const std::string document = JsonToString(JsonFindMember(line, "document"));
            return document.find(command.path) != std::string::npos &&
                   document.find(command.member) != std::string::npos;
        });
        ASSERT_TRUE(published) << m_sim.Transcript();
    }
}

} // namespace
