#pragma once

// DNS-SD browsing through the system's DNS-SD service (the avahi daemon,
// reached through its dns_sd compatibility library). Each browse runs on a
// thread of its own; see zeroconf_dns_sd_browser.h.

#include "devicelink/remote/zeroconf_client.h"

#include <cstdint>

namespace zeroconf {

class dns_sd_client : public client {
public:
    // An interface index; −1 and 0 both mean every interface.
    explicit dns_sd_client(int interfaceIndex);
    static std::shared_ptr<client> create(int interfaceIndex);

    std::shared_ptr<browser> browse(const std::string& strName, const std::string& strType,
                                    const std::string& strSubType, std::shared_ptr<browser_listener> listener,
                                    bool bResolve) override;

private:
    std::uint32_t m_interfaceIndex;
};

} // namespace zeroconf
