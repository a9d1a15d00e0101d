#include "CMainWindowStartup.h"

#include "Quarna_MainWindow.h"

#include "shell/CQuarna_hardware.h"
#include "widgets/CRotaryButtonWidget.h"

CMainWindowStartup::CMainWindowStartup(Quarna_MainWindow& window)
    : m_Window(window)
{
}

CMainWindowStartup::~CMainWindowStartup()
{
    // The engine refers to the window's trigger map and overlay: it goes
    // while they still exist.
    Stop();
}

std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CMainWindowStartup::CreateDeviceLink()
{
    m_Window.m_ptrQvenDeviceIPC = m_Window.CreateLocalDeviceLink();
    return m_Window.m_ptrQvenDeviceIPC;
}

bool CMainWindowStartup::CreateLedObject(
    std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
    std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware)
{
    auto ptrHardware = std::make_shared<CQuarna_hardware>();
    if (!ptrHardware->Init())
        return false;
    m_Window.m_ptrQuarna_hardware = ptrHardware;
    ptrTriggerHardware = ptrHardware;
    ptrSettingsHardware = ptrHardware;
    return true;
}

QMap<int, CQuarna_Trigger*>* CMainWindowStartup::CreateTriggers(const std::shared_ptr<ITriggerHardware>&)
{
    // The window's triggers take the LED object it already holds.
    return m_Window.CreateTriggers() ? &m_Window.m_Triggers : nullptr;
}

oem_ui_process::music_engine::IRotaryOverlay* CMainWindowStartup::CreateRotaryOverlay()
{
    return m_Window.CreateRotaryButtonWidget() ? m_Window.m_pRotaryButtonWidget : nullptr;
}

void CMainWindowStartup::InitRotaryOverlay()
{
    m_Window.InitRotaryButtonWidget();
}
