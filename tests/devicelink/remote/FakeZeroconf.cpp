#include "FakeZeroconf.h"

#include <thread>

namespace quarna_test {

namespace {

class FakeBrowser : public zeroconf::browser {
public:
    explicit FakeBrowser(std::shared_ptr<std::atomic<int>> ended) : m_ended(std::move(ended)) {}
    ~FakeBrowser() override { ++*m_ended; }

private:
    std::shared_ptr<std::atomic<int>> m_ended;
};

} // namespace

std::shared_ptr<zeroconf::browser> FakeZeroconf::browse(const std::string& strName, const std::string& strType,
                                                        const std::string& strSubType,
                                                        std::shared_ptr<zeroconf::browser_listener> listener,
                                                        bool bResolve)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_browses.push_back({strName, strType, strSubType, bResolve});
    m_latest = std::move(listener);
    return std::make_shared<FakeBrowser>(m_ended);
}

std::vector<FakeZeroconf::Browse> FakeZeroconf::Browses()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_browses;
}

std::size_t FakeZeroconf::BrowseCount()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_browses.size();
}

std::shared_ptr<zeroconf::browser_listener> FakeZeroconf::Latest()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_latest;
}

void FakeZeroconf::Add(const std::string& name, const std::string& address, std::uint16_t port)
{
    std::shared_ptr<zeroconf::browser_listener> listener = Latest();
    if (listener)
        std::thread([&] { listener->Add(name, address, port); }).join();
}

void FakeZeroconf::Rmv(const std::string& name)
{
    std::shared_ptr<zeroconf::browser_listener> listener = Latest();
    if (listener)
        std::thread([&] { listener->Rmv(name); }).join();
}

} // namespace quarna_test
