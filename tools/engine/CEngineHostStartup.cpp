#include "CEngineHostStartup.h"

#include "CPublicationPrinter.h"

#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "shell/CQuarna_hardware.h"

CEngineHostStartup::CEngineHostStartup(CPublicationPrinter& printer)
    : m_Printer(printer)
{
}

CEngineHostStartup::~CEngineHostStartup()
{
    // The engine refers to the overlay, a member of this class: it must be
    // gone before the member is.
    Stop();
}

bool CEngineHostStartup::CreateLedObject(
    std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
    std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware)
{
    auto ptrHardware = std::make_shared<CQuarna_hardware>();
    if (!ptrHardware->Init())
        return false;
    ptrTriggerHardware = ptrHardware;
    ptrSettingsHardware = ptrHardware;
    return true;
}

oem_ui_process::music_engine::IRotaryOverlay* CEngineHostStartup::CreateRotaryOverlay()
{
    return &m_Overlay;
}

std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CEngineHostStartup::CreateDeviceLink()
{
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrLink =
        CQuarnaMusic_EngineStartup::CreateDeviceLink();
    if (ptrLink)
        m_Printer.Watch(ptrLink);
    if (auto* pLocal = dynamic_cast<oem_ui_process::qt_oem_qven_device_ipc*>(ptrLink.get()))
        connect(pLocal, &oem_ui_process::qt_oem_qven_device_ipc::signalChannelStopped, this,
                &CEngineHostStartup::signalChannelStopped, Qt::DirectConnection);
    return ptrLink;
}
