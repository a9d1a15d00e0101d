#pragma once

// DNS-SD browsing as the device link needs it; the system's DNS-SD service
// stands behind one implementation (dns_sd_client), and tests put services
// of their own in its place.

#include "devicelink/remote/zeroconf_browser.h"
#include "devicelink/remote/zeroconf_browser_listener.h"

#include <memory>
#include <string>

namespace zeroconf {

class client {
public:
    virtual ~client();

    // Browses for services of `strType` ("_http._tcp"; with `strSubType`
    // when not empty) in the default domain and tells `listener` of them.
    // `strName` names the service that the caller looks for; every service of
    // the type is reported all the same. With `bResolve` a service is
    // reported once its address is known, otherwise at once without one.
    // An empty handle when the browse cannot start.
    virtual std::shared_ptr<browser> browse(const std::string& strName, const std::string& strType,
                                            const std::string& strSubType,
                                            std::shared_ptr<browser_listener> listener, bool bResolve) = 0;
};

} // namespace zeroconf
