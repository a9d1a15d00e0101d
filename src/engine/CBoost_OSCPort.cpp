#include "engine/CBoost_OSCPort.h"

#include "engine/COSCPort_transport_callback.h"

#include "json/TraceLog.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/system/system_error.hpp>

#include <algorithm>
#include <chrono>
#include <exception>

namespace oem_ui_process::music_engine {

namespace {

using boost::asio::ip::udp;

// How long Destroy waits for the armed receive to end.
constexpr std::chrono::seconds kDestroyWait{3};

} // namespace

std::shared_ptr<CBoost_OSCPort> CBoost_OSCPort::CreateOSCPort(boost::asio::io_context& ioService,
                                                              COSCPort_transport_callback* pCallback)
{
    return std::shared_ptr<CBoost_OSCPort>(new CBoost_OSCPort(ioService, pCallback));
}

CBoost_OSCPort::CBoost_OSCPort(boost::asio::io_context& ioService, COSCPort_transport_callback* pCallback)
    : m_pCallback(pCallback)
    , m_IOService(ioService)
    , m_Socket(ioService)
{
}

CBoost_OSCPort::~CBoost_OSCPort()
{
    Destroy();
    boost::system::error_code ignored;
    m_Socket.close(ignored);
}

bool CBoost_OSCPort::Init(bool bReceive, std::uint32_t address, std::uint16_t port, const std::string& strName,
                          bool bSynchronous, int receiveBufferSize)
{
    m_bReceive = bReceive;
    m_bAsynchronous = !bSynchronous;
    m_address = address;
    m_port = port;
    m_strName = strName;
    m_bRunning = true;
    try {
        m_Socket.open(udp::v4());
        m_Socket.set_option(boost::asio::socket_base::reuse_address(true));
        m_Socket.bind(udp::endpoint(boost::asio::ip::address_v4::any(), bReceive ? port : 0));
        if (receiveBufferSize != -1) {
            m_Socket.set_option(boost::asio::socket_base::receive_buffer_size(receiveBufferSize));
            boost::asio::socket_base::receive_buffer_size actual;
            m_Socket.get_option(actual);
            if (actual.value() != receiveBufferSize)
                TRACE(3, "Socket Rx buffer size failed: asked: %d set: %d\n", receiveBufferSize, actual.value());
        }
        if (!bReceive)
            return true;
        if (m_bAsynchronous)
            StartReceive();
        else
            m_ReceiveThread = std::thread([this] { ReceiveThread(); });
        return true;
    } catch (const boost::system::system_error& error) {
        TRACE(3, "CBoost_OSCPort::Init() (addr=%u, port=%u)error: %s \n", address, static_cast<unsigned>(port),
              error.what());
        boost::system::error_code ignored;
        m_Socket.close(ignored);
        return false;
    }
}

std::uint16_t CBoost_OSCPort::GetLocalPort() const
{
    boost::system::error_code error;
    const udp::endpoint local = m_Socket.local_endpoint(error);
    return error ? 0 : local.port();
}

void CBoost_OSCPort::StartReceive()
{
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        ++m_iPendingIOCounter;
    }
    // The handler holds the port, so that it can never outlive it.
    m_Socket.async_receive_from(boost::asio::buffer(m_Buffer), m_SenderEndpoint,
                                [self = shared_from_this()](const boost::system::error_code& error,
                                                            std::size_t bytes) {
                                    self->handle_receive_from(error, bytes);
                                });
}

void CBoost_OSCPort::handle_receive_from(const boost::system::error_code& error, std::size_t bytes)
{
    if (error) {
        TRACE(3, "CBoost_OSCPort::handle_receive_from error: %s (%d)\n", error.message().c_str(), error.value());
    } else if (m_bRunning) {
        if (bytes > static_cast<std::size_t>(kReceiveBufferSize)) {
            // Longer than the port takes: reported like a receive that the
            // system cut, and its first bytes still go to the callback.
            TRACE(3, "CBoost_OSCPort::handle_receive_from error: %s (%d)\n", "datagram longer than the buffer",
                  234);
        }
        ReceivePacket(std::min(bytes, static_cast<std::size_t>(kReceiveBufferSize)));
        if (m_bRunning)
            StartReceive();
    }
    std::lock_guard<std::mutex> lock(m_PendingMutex);
    --m_iPendingIOCounter;
    m_PendingDone.notify_all();
}

void CBoost_OSCPort::ReceivePacket(std::size_t bytes)
{
    if (!m_pCallback)
        return;
    try {
        m_pCallback->OnPacket(m_Buffer.data(), static_cast<int>(bytes));
    } catch (...) {
        TRACE(3, "CBoost_OSCPort::ReceivePacket() exception\n");
    }
}

void CBoost_OSCPort::ReceiveThread()
{
    while (m_bThreadRun) {
        boost::system::error_code error;
        const std::size_t bytes = m_Socket.receive_from(boost::asio::buffer(m_Buffer), m_SenderEndpoint, 0, error);
        if (error) {
            TRACE(3, "CBoost_OSCPort::ReceiveThread error: %s (%d)\n", error.message().c_str(), error.value());
            return;
        }
        if (!m_bThreadRun)
            return;
        if (m_bRunning && m_pCallback) {
            try {
                m_pCallback->OnPacket(m_Buffer.data(),
                                      static_cast<int>(std::min(bytes, static_cast<std::size_t>(kReceiveBufferSize))));
            } catch (...) {
                TRACE(3, "CBoost_OSCPort::ReceivePacket().2 exception\n");
            }
        }
    }
}

bool CBoost_OSCPort::SendPacket(std::uint32_t address, std::uint16_t port, const char* pData, int length)
{
    if (!pData || length < 0)
        return false;
    const boost::asio::ip::address_v4 target(address);
    boost::system::error_code error;
    const std::size_t sent = m_Socket.send_to(boost::asio::buffer(pData, static_cast<std::size_t>(length)),
                                              udp::endpoint(target, port), 0, error);
    if (error) {
        TRACE(3, "CBoost_OSCPort::SendPacket(%s:%u) error: %s (%d)\n", target.to_string().c_str(),
              static_cast<unsigned>(port), error.message().c_str(), error.value());
        return false;
    }
    return sent == static_cast<std::size_t>(length);
}

void CBoost_OSCPort::Destroy()
{
    if (!m_bRunning.exchange(false))
        return;
    boost::system::error_code error;
    if (m_bAsynchronous) {
        // Closing completes the armed receive with an error on the I/O
        // thread; its handler is the last one to touch the port's socket.
        m_Socket.close(error);
        if (error)
            TRACE(3, "asyn_CBoost_OSCPort::Destroy Close Socket() error: %s (%d)\n", error.message().c_str(),
                  error.value());
        std::unique_lock<std::mutex> lock(m_PendingMutex);
        if (!m_PendingDone.wait_for(lock, kDestroyWait, [this] { return m_iPendingIOCounter == 0; }))
            TRACE(3, "asyn_CBoost_OSCPort: receive never terminates\n");
        return;
    }
    m_bThreadRun = false;
    if (m_ReceiveThread.joinable()) {
        // Wakes the blocking receive with a datagram to itself.
        static const char kWake[4] = {'d', 'i', 'e', '\0'};
        boost::system::error_code ignored;
        m_Socket.send_to(boost::asio::buffer(kWake),
                         udp::endpoint(boost::asio::ip::address_v4::loopback(), GetLocalPort()), 0, ignored);
        m_ReceiveThread.join();
    }
    m_Socket.close(error);
    if (error)
        TRACE(3, "syn_CBoost_OSCPort::Destroy Close Socket() error: %s (%d)\n", error.message().c_str(),
              error.value());
}

} // namespace oem_ui_process::music_engine
