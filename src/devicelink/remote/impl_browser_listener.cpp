#include "devicelink/remote/impl_browser_listener.h"

#include "devicelink/remote/QImpl.h"
#include "json/TraceLog.h"

namespace oem_ui_process {

impl_browser_listener::impl_browser_listener(std::weak_ptr<QImpl> ptrImpl, std::string strDeviceName)
    : m_ptrImpl(std::move(ptrImpl)), m_strDeviceName(std::move(strDeviceName))
{
}

void impl_browser_listener::Add(const std::string& strName, const std::string& strAddress, std::uint16_t port)
{
    const std::shared_ptr<QImpl> impl = m_ptrImpl.lock();
    if (!impl) {
        TRACE(3, "Bonjour Add(%s): ERROR unable to lock device_ipc_remote_impl_\n", strName.c_str());
        return;
    }
    TRACE(7, "Bonjour Add(%s)\n", strName.c_str());
    if (strAddress.find("::") != std::string::npos) {
        TRACE(3, "Bonjour Add(%s) address IPV6 not supported\n", strName.c_str());
        return;
    }
    if (strName != m_strDeviceName) {
        TRACE(3, "Ignore: Bonjour Add(%s) for Sink -> device(%s): not the device we are browsing for.\n",
              strName.c_str(), m_strDeviceName.c_str());
        return;
    }
    emit impl->signalBonjourResolved(QString::fromStdString(strAddress), QString::number(port));
}

void impl_browser_listener::Rmv(const std::string& strName)
{
    TRACE(7, "Bonjour Rmv(%s)\n", strName.c_str());
    if (strName != m_strDeviceName) {
        TRACE(7, "Ignore: Bonjour Rmv(%s) for Sink -> source(%s): not the source we are browsing for.\n",
              strName.c_str(), m_strDeviceName.c_str());
        return;
    }
    const std::shared_ptr<QImpl> impl = m_ptrImpl.lock();
    if (!impl) {
        TRACE(3, "Error: unable to lock session_sink! Bonjour Rmv(%s)\n", strName.c_str());
        return;
    }
    emit impl->signalBonjourRemoved();
}

} // namespace oem_ui_process
