#pragma once

// The remote device IPC's receiver of DNS-SD news: it picks the wanted device
// out of the browsed services and hands its address to the IPC's inner
// object as a Qt signal. Runs on the DNS-SD thread; it reaches the inner
// object through a weak reference, so a destroyed one is noticed.

#include "devicelink/remote/zeroconf_browser_listener.h"

#include <memory>
#include <string>

namespace oem_ui_process {

class QImpl;

class impl_browser_listener : public zeroconf::browser_listener {
public:
    impl_browser_listener(std::weak_ptr<QImpl> ptrImpl, std::string strDeviceName);

    void Add(const std::string& strName, const std::string& strAddress, std::uint16_t port) override;
    void Rmv(const std::string& strName) override;

private:
    std::weak_ptr<QImpl> m_ptrImpl;
    std::string m_strDeviceName;
};

} // namespace oem_ui_process
