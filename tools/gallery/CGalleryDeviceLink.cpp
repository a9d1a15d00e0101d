#include "CGalleryDeviceLink.h"

#include "json/Json.h"

#include <QCoreApplication>

#include <utility>

CGalleryDeviceLink::CGalleryDeviceLink(std::string strConfig) : m_strConfig(std::move(strConfig)) {}

bool CGalleryDeviceLink::Start()
{
    return true;
}

void CGalleryDeviceLink::Stop() {}

const std::string& CGalleryDeviceLink::GetEngineRootPath() const
{
    return m_strRoot;
}

bool CGalleryDeviceLink::GetEngineConfig(const SharedJsonDocument&)
{
    return false;
}

void CGalleryDeviceLink::Ready() {}

bool CGalleryDeviceLink::GetConfig(const SharedJsonDocument& ptrjsAnswer, bool)
{
    return ptrjsAnswer && !m_strConfig.empty() && JsonParse(*ptrjsAnswer, m_strConfig).ok;
}

void CGalleryDeviceLink::Set(const SharedConstJsonDocument&) {}

void CGalleryDeviceLink::SendCommand(const std::string&) {}

bool CGalleryDeviceLink::Query(const std::string&, const SharedJsonDocument&)
{
    return false;
}

void CGalleryDeviceLink::Publish(const std::string&, const SharedConstJsonDocument&) {}

void CGalleryDeviceLink::EngineIOChanged() {}

void CGalleryDeviceLink::EngineLoaded() {}

void CGalleryDeviceLink::Emit(void (qt_oem_qven_device_ipc_interface::*signal)(const SharedConstJsonDocument&),
                              const char* pszText)
{
    SharedJsonDocument document = NewJsonDocument();
    if (!document || !JsonParse(*document, pszText).ok)
        return;
    emit(this->*signal)(document);
    QCoreApplication::sendPostedEvents();
}
