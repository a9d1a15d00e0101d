#include "devicelink/remote/zeroconf_dns_sd_client.h"

#include "devicelink/remote/zeroconf_dns_sd_browser.h"

namespace zeroconf {

dns_sd_client::dns_sd_client(int interfaceIndex)
    : m_interfaceIndex(interfaceIndex > 0 ? static_cast<std::uint32_t>(interfaceIndex) : 0)
{
}

std::shared_ptr<client> dns_sd_client::create(int interfaceIndex)
{
    return std::make_shared<dns_sd_client>(interfaceIndex);
}

std::shared_ptr<browser> dns_sd_client::browse(const std::string& /*strName*/, const std::string& strType,
                                               const std::string& strSubType,
                                               std::shared_ptr<browser_listener> listener, bool bResolve)
{
    // The service library takes a sub-type as "type,subtype".
    const std::string type = strSubType.empty() ? strType : strType + "," + strSubType;
    return dns_sd_browser::start(m_interfaceIndex, type, std::move(listener), bResolve);
}

} // namespace zeroconf
