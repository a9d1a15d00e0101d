#pragma once

// One UDP socket for OSC on the engine's boost.asio I/O service: either a
// receiving port bound on every local IPv4 address, handing each datagram to
// the transport callback on the I/O thread, or a sending port bound to any
// free port.

#include "engine/IOSCPort.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace oem_ui_process::music_engine {

class COSCPort_transport_callback;

class CBoost_OSCPort : public IOSCPort, public std::enable_shared_from_this<CBoost_OSCPort> {
public:
    // Datagrams are cut to this many bytes before they reach the callback.
    static constexpr int kReceiveBufferSize = 1024;

    // The callback must outlive the port; the I/O service must run until the
    // port is destroyed.
    static std::shared_ptr<CBoost_OSCPort> CreateOSCPort(boost::asio::io_context& ioService,
                                                         COSCPort_transport_callback* pCallback);
    ~CBoost_OSCPort() override;
    CBoost_OSCPort(const CBoost_OSCPort&) = delete;
    CBoost_OSCPort& operator=(const CBoost_OSCPort&) = delete;

    // False, traced at level 3, when the socket cannot be opened or bound;
    // the port then delivers nothing and its sends fail.
    bool Init(bool bReceive, std::uint32_t address, std::uint16_t port, const std::string& strName,
              bool bSynchronous, int receiveBufferSize) override;
    // Sends one datagram to address:port (host order); false, traced, on an
    // error or when not every byte went out.
    bool SendPacket(std::uint32_t address, std::uint16_t port, const char* pData, int length);
    // Closes the socket and waits (up to 3 s) for the armed receive to end.
    // Does nothing the second time.
    void Destroy() override;

    std::uint32_t GetAddress() const { return m_address; }
    std::uint16_t GetPort() const { return m_port; }
    // The port the socket is bound to, 0 when it is not open: a sending
    // port and a port asked for 0 get one from the system.
    std::uint16_t GetLocalPort() const;

private:
    CBoost_OSCPort(boost::asio::io_context& ioService, COSCPort_transport_callback* pCallback);

    void StartReceive();
    void handle_receive_from(const boost::system::error_code& error, std::size_t bytes);
    void ReceiveThread();
    void ReceivePacket(std::size_t bytes);

    COSCPort_transport_callback* m_pCallback;
    boost::asio::io_context& m_IOService;
    std::atomic<bool> m_bRunning{false};
    bool m_bReceive = false;
    std::uint32_t m_address = 0;
    std::uint16_t m_port = 0;
    std::string m_strName;
    // Guards the pending counter; Destroy waits on the condition for the
    // armed receive to end instead of polling.
    std::mutex m_PendingMutex;
    std::condition_variable m_PendingDone;
    int m_iPendingIOCounter = 0;
    std::atomic<bool> m_bThreadRun{true};
    bool m_bAsynchronous = true;
    boost::asio::ip::udp::socket m_Socket;
    boost::asio::ip::udp::endpoint m_SenderEndpoint;
    std::thread m_ReceiveThread;
    // Room for the largest UDP payload, so that a datagram longer than the
    // 1024 bytes the callback takes is seen whole and known as too long;
    // Linux would otherwise cut it silently.
    std::array<char, 65536> m_Buffer{};
};

} // namespace oem_ui_process::music_engine
