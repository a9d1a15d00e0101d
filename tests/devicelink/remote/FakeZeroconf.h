#pragma once

// A DNS-SD client for tests: it records each browse and hands the test the
// browse's listener, through which the test announces and withdraws
// services as the DNS-SD thread would.

#include "devicelink/remote/zeroconf_client.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quarna_test {

class FakeZeroconf : public zeroconf::client {
public:
    struct Browse {
        std::string name;
        std::string type;
        std::string subType;
        bool resolve = false;
    };

    std::shared_ptr<zeroconf::browser> browse(const std::string& strName, const std::string& strType,
                                              const std::string& strSubType,
                                              std::shared_ptr<zeroconf::browser_listener> listener,
                                              bool bResolve) override;

    std::vector<Browse> Browses();
    std::size_t BrowseCount();
    // How many browse handles have been released.
    int Ended() const { return m_ended->load(); }

    // Calls the latest browse's listener on a thread of its own, as the
    // DNS-SD thread would, and waits for it.
    void Add(const std::string& name, const std::string& address, std::uint16_t port);
    void Rmv(const std::string& name);

private:
    std::shared_ptr<zeroconf::browser_listener> Latest();

    std::mutex m_lock;
    std::vector<Browse> m_browses;
    std::shared_ptr<zeroconf::browser_listener> m_latest;
    std::shared_ptr<std::atomic<int>> m_ended = std::make_shared<std::atomic<int>>(0);
};

} // namespace quarna_test
