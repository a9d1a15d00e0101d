#pragma once

// One DNS-SD browse through the system's DNS-SD service library, served by a
// thread of its own that waits on the browse and on the resolves that it
// starts. A found service is resolved to its host name and port, and the
// host name to an IPv4 address through the system's name service (nss-mdns
// for ".local" names), before the listener hears of it; the listener is told
// of a service that leaves at once. Every callback runs on the browse's
// thread.

#include "devicelink/remote/zeroconf_browser.h"
#include "devicelink/remote/zeroconf_browser_listener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace zeroconf {

class dns_sd_browser : public browser {
public:
    // Starts browsing for `type` in the default domain; an empty handle (and
    // a trace) when the DNS-SD service cannot be reached.
    static std::shared_ptr<dns_sd_browser> start(std::uint32_t interfaceIndex, const std::string& type,
                                                 std::shared_ptr<browser_listener> listener, bool bResolve);
    ~dns_sd_browser() override;

    struct state;

private:
    explicit dns_sd_browser(std::shared_ptr<state> shared);

    std::shared_ptr<state> m_state;
    std::thread m_thread;
};

} // namespace zeroconf
