#include "CScreenEngineStartup.h"

#include "widgets/CRotaryButtonWidget.h"

namespace quarna_test {

CScreenEngineStartup::CScreenEngineStartup(QWidget* pWindow) : m_pWindow(pWindow)
{
}

CScreenEngineStartup::~CScreenEngineStartup()
{
    Stop();
}

bool CScreenEngineStartup::CreateLedObject(
    std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
    std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware)
{
    m_ptrLeds = std::make_shared<CQuarna_hardware>();
    if (!m_ptrLeds->Init())
        return false;
    ptrTriggerHardware = m_ptrLeds;
    ptrSettingsHardware = m_ptrLeds;
    return true;
}

oem_ui_process::music_engine::IRotaryOverlay* CScreenEngineStartup::CreateRotaryOverlay()
{
    m_pOverlay = new Navigator::CRotaryButtonWidget(GetDeviceLink(), {}, m_pWindow);
    m_pOverlay->setGeometry(0, 0, 800, 480);
    return m_pOverlay;
}

void CScreenEngineStartup::InitRotaryOverlay()
{
    m_pOverlay->Init();
}

} // namespace quarna_test
