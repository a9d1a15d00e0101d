#include "CRecordingOSCPortFactory.h"

#include "engine/IOSCPort.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <future>
#include <utility>

namespace quarna_test {

namespace {

using oem_ui_process::music_engine::IOSCPort;

class CRecordingOSCPort : public IOSCPort, public std::enable_shared_from_this<CRecordingOSCPort> {
public:
    CRecordingOSCPort(boost::asio::io_context& ioService, std::shared_ptr<CRecordingOSCPortFactory::Log> ptrLog)
        : m_IOService(ioService)
        , m_Timer(ioService)
        , m_ptrLog(std::move(ptrLog))
    {
    }

    bool Init(bool bReceive, std::uint32_t address, std::uint16_t port, const std::string& strName, bool,
              int) override
    {
        m_strName = strName;
        if (port == m_ptrLog->failingPort) {
            m_ptrLog->Add("init failed port=" + std::to_string(port) + " name=" + strName);
            return false;
        }
        m_ptrLog->Add("init receive=" + std::to_string(bReceive ? 1 : 0) + " address=" + std::to_string(address) +
                      " port=" + std::to_string(port) + " name=" + strName);
        m_Timer.expires_after(std::chrono::hours(1));
        // The wait holds the promise, not the port: once Destroy sees it
        // kept, nothing on the I/O thread keeps the port alive any more.
        m_Timer.async_wait([done = m_ptrDone](const boost::system::error_code&) { done->set_value(); });
        m_bArmed = true;
        return true;
    }

    bool SendPacket(std::uint32_t address, std::uint16_t port, const char* pData, int length) override
    {
        m_ptrLog->Add("send address=" + std::to_string(address) + " port=" + std::to_string(port));
        std::lock_guard<std::mutex> lock(m_ptrLog->mutex);
        m_ptrLog->sent.emplace_back(pData, static_cast<std::size_t>(length));
        return true;
    }

    void Destroy() override
    {
        if (m_ptrLog->onDestroy)
            m_ptrLog->onDestroy();
        if (!m_bArmed) {
            m_ptrLog->Add("destroy " + m_strName);
            return;
        }
        m_bArmed = false;
        if (m_IOService.stopped()) {
            m_ptrLog->Add("destroy " + m_strName + " without I/O");
            return;
        }
        std::future<void> done = m_ptrDone->get_future();
        boost::asio::post(m_IOService, [self = shared_from_this()] { self->m_Timer.cancel(); });
        const bool bFinished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        m_ptrLog->Add("destroy " + m_strName + (bFinished ? "" : " without I/O"));
    }

private:
    boost::asio::io_context& m_IOService;
    boost::asio::steady_timer m_Timer;
    std::shared_ptr<CRecordingOSCPortFactory::Log> m_ptrLog;
    std::shared_ptr<std::promise<void>> m_ptrDone = std::make_shared<std::promise<void>>();
    std::string m_strName;
    bool m_bArmed = false;
};

} // namespace

std::vector<std::string> CRecordingOSCPortFactory::TakeSent()
{
    std::lock_guard<std::mutex> lock(m_ptrLog->mutex);
    return std::exchange(m_ptrLog->sent, {});
}

void CRecordingOSCPortFactory::Log::Add(std::string line)
{
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(std::move(line));
}

std::shared_ptr<IOSCPort> CRecordingOSCPortFactory::CreateOSCPort(
    boost::asio::io_context& ioService, oem_ui_process::music_engine::COSCPort_transport_callback*)
{
    m_ptrLog->Add("create");
    auto ptrPort = std::make_shared<CRecordingOSCPort>(ioService, m_ptrLog);
    m_Ports.push_back(ptrPort);
    return ptrPort;
}

std::vector<std::string> CRecordingOSCPortFactory::Calls() const
{
    std::lock_guard<std::mutex> lock(m_ptrLog->mutex);
    return m_ptrLog->lines;
}

void CRecordingOSCPortFactory::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_ptrLog->mutex);
    m_ptrLog->lines.clear();
}

int CRecordingOSCPortFactory::LivePorts() const
{
    int count = 0;
    for (const auto& port : m_Ports)
        count += port.expired() ? 0 : 1;
    return count;
}

} // namespace quarna_test
