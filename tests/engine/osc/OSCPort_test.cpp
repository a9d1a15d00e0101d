// The OSC UDP port on 127.0.0.1: what a receiving port hands to its
// callback, what a sending port puts on the wire, closing and binding
// again, and the engine's input port following its setting.

#include "EngineTestSupport.h"

#include "engine/CBoost_OSCPort.h"
#include "engine/CBoost_OSCPortFactory.h"
#include "engine/COSCPort_transport_callback.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/udp.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;
using boost::asio::ip::udp;
using namespace std::string_literals;

constexpr std::uint32_t kLoopback = 0x7f000001;

class Collector : public COSCPort_transport_callback {
public:
    void OnPacket(const char* pData, int length) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Datagrams.emplace_back(pData, static_cast<std::size_t>(length));
        m_Arrived.notify_all();
    }
    // The first `count` datagrams, or what came before the deadline.
    std::vector<std::string> WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Arrived.wait_for(lock, std::chrono::seconds(5), [&] { return m_Datagrams.size() >= count; });
        return m_Datagrams;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    std::vector<std::string> m_Datagrams;
};

// The engine's arrangement: one thread runs the service the ports use.
class OSCPortTest : public testing::Test {
protected:
    OSCPortTest()
        : m_Work(boost::asio::make_work_guard(m_IO))
        , m_Thread([this] { m_IO.run(); })
        , m_Sender(m_SenderIO, udp::endpoint(udp::v4(), 0))
    {
    }
    ~OSCPortTest() override
    {
        m_Work.reset();
        m_Thread.join();
    }

    std::shared_ptr<CBoost_OSCPort> OpenInput(std::uint16_t port = 0)
    {
        std::shared_ptr<CBoost_OSCPort> input = CBoost_OSCPort::CreateOSCPort(m_IO, &m_Collector);
        EXPECT_TRUE(input->Init(true, 0, port, "OSC Input", false, -1));
        return input;
    }
    void SendTo(std::uint16_t port, const std::string& bytes)
    {
        m_Sender.send_to(boost::asio::buffer(bytes), udp::endpoint(boost::asio::ip::address_v4::loopback(), port));
    }

    boost::asio::io_context m_IO;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_Work;
    std::thread m_Thread;
    Collector m_Collector;
    boost::asio::io_context m_SenderIO;
    udp::socket m_Sender;
};

TEST_F(OSCPortTest, DeliversExactBytesAndCutsLongDatagrams)
{
    const std::shared_ptr<CBoost_OSCPort> input = OpenInput();
    const std::uint16_t port = input->GetLocalPort();
    ASSERT_NE(port, 0);

    const std::string gain = "/music/strip/gain\0\0\0,iif\0\0\0\0\0\0\0\1\0\0\0\3\xC0\xD0\0\0"s;
    std::string longDatagram(1500, '\0');
    for (std::size_t i = 0; i < longDatagram.size(); ++i)
        longDatagram[i] = static_cast<char>(i * 7);
    SendTo(port, gain);
    SendTo(port, longDatagram);
    // Receiving goes on after a datagram that was too long.
    SendTo(port, "/after\0\0"s);

    const std::vector<std::string> got = m_Collector.WaitFor(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], gain);
    EXPECT_EQ(got[1], longDatagram.substr(0, CBoost_OSCPort::kReceiveBufferSize));
    EXPECT_EQ(got[2], "/after\0\0"s);
    input->Destroy();
}

TEST_F(OSCPortTest, DestroyTwiceThenTheSamePortBindsAgain)
{
    std::shared_ptr<CBoost_OSCPort> first = OpenInput();
    const std::uint16_t port = first->GetLocalPort();
    first->Destroy();
    first->Destroy();
    EXPECT_EQ(first->GetLocalPort(), 0);

    const std::shared_ptr<CBoost_OSCPort> second = OpenInput(port);
    EXPECT_EQ(second->GetLocalPort(), port);
    SendTo(port, "/again\0\0"s);
    EXPECT_EQ(m_Collector.WaitFor(1), std::vector<std::string>{"/again\0\0"s});
    // The first port's last receive is over: releasing it touches nothing.
    first.reset();
    second->Destroy();
}

TEST_F(OSCPortTest, SendsToItsAddress)
{
    const std::shared_ptr<CBoost_OSCPort> input = OpenInput();
    const std::shared_ptr<CBoost_OSCPort> output = CBoost_OSCPort::CreateOSCPort(m_IO, nullptr);
    ASSERT_TRUE(output->Init(false, kLoopback, input->GetLocalPort(), "OSC Output", false, -1));
    EXPECT_NE(output->GetLocalPort(), 0);
    EXPECT_TRUE(output->SendPacket(kLoopback, input->GetLocalPort(), "/out\0\0\0\0,\0\0\0", 12));
    EXPECT_EQ(m_Collector.WaitFor(1), std::vector<std::string>{"/out\0\0\0\0,\0\0\0"s});
    output->Destroy();
    input->Destroy();
}

TEST_F(OSCPortTest, PortInUseFailsAndSendsNothing)
{
    // A socket without SO_REUSEADDR keeps the port for itself.
    udp::socket holder(m_SenderIO, udp::endpoint(udp::v4(), 0));
    const std::uint16_t taken = holder.local_endpoint().port();
    const std::shared_ptr<CBoost_OSCPort> input = CBoost_OSCPort::CreateOSCPort(m_IO, &m_Collector);
    EXPECT_FALSE(input->Init(true, 0, taken, "OSC Input", false, -1));
    EXPECT_FALSE(input->SendPacket(kLoopback, taken, "/x\0\0,\0\0\0", 8));
    input->Destroy();
}

// A free port number: bound once by the system, then let go.
std::uint16_t FreePort()
{
    boost::asio::io_context io;
    udp::socket socket(io, udp::endpoint(udp::v4(), 0));
    return socket.local_endpoint().port();
}

class EngineOSCPort : public quarna_test::EngineTest {
protected:
    // Sends the datagram to the port and runs the main thread's events
    // until the engine has set something on the device.
    bool ReachesTheEngine(std::uint16_t port, const std::string& datagram)
    {
        m_ptrLink->ClearRecords();
        boost::asio::io_context io;
        udp::socket sender(io, udp::endpoint(udp::v4(), 0));
        sender.send_to(boost::asio::buffer(datagram), udp::endpoint(boost::asio::ip::address_v4::loopback(), port));
        QElapsedTimer elapsed;
        elapsed.start();
        while (m_ptrLink->Sets().empty() && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !m_ptrLink->Sets().empty();
    }
};

TEST_F(EngineOSCPort, InputFollowsItsPortSetting)
{
    StartEngine();
    m_ptrEngine->SetOSCPortFactory(std::make_shared<CBoost_OSCPortFactory>());
    const std::string mute = "/music/bus/mute\0,ii\0\0\0\0\1\0\0\0\1"s;

    const std::uint16_t first = FreePort();
    Change("music.remote_control.osc.input1", "{\"enabled\":true,\"port\":\"" + std::to_string(first) + "\"}");
    EXPECT_TRUE(ReachesTheEngine(first, mute));

    const std::uint16_t second = FreePort();
    Change("music.remote_control.osc.input1", "{\"port\":\"" + std::to_string(second) + "\"}");
    EXPECT_TRUE(ReachesTheEngine(second, mute));
}

} // namespace
