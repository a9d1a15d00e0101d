#include "engine/CQuarnaMusic_EngineStartup.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "actuators/CQuarna_Trigger_GPIO.h"
#include "actuators/CQuarna_Trigger_Key.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "engine/CBoost_OSCPortFactory.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "engine/ISettingsHardware.h"

#include "json/TraceLog.h"

#include <utility>

namespace oem_ui_process::music_engine {

namespace {

constexpr int kKeyCount = 7;
constexpr int kPulseMilliseconds = 1000;

} // namespace

CQuarnaMusic_EngineStartup::CQuarnaMusic_EngineStartup(QObject* parent)
    : QObject(parent)
{
    connect(&m_PulseTimer, &QTimer::timeout, this, &CQuarnaMusic_EngineStartup::slotPulseTimer);
}

CQuarnaMusic_EngineStartup::~CQuarnaMusic_EngineStartup()
{
    Stop();
}

void CQuarnaMusic_EngineStartup::SetOSCPortFactory(std::shared_ptr<IOSCPortFactory> ptrFactory)
{
    m_ptrOSCPortFactory = std::move(ptrFactory);
}

std::shared_ptr<qt_oem_qven_device_ipc_interface> CQuarnaMusic_EngineStartup::CreateDeviceLink()
{
    return std::make_shared<qt_oem_qven_device_ipc>();
}

void CQuarnaMusic_EngineStartup::InitRotaryOverlay()
{
}

bool CQuarnaMusic_EngineStartup::Start()
{
    m_ptrDeviceIPC = CreateDeviceLink();
    if (!m_ptrDeviceIPC || !m_ptrDeviceIPC->Start()) {
        TRACE(3, "Unable to create/init m_ptrQvenDeviceIPC\n");
        return false;
    }
    if (!CreateLedObject(m_ptrTriggerHardware, m_ptrSettingsHardware)) {
        TRACE(3, "Unable to create/init m_ptrQuarna_hardware\n");
        return false;
    }
    QMap<int, CQuarna_Trigger*>* pTriggers = CreateTriggers(m_ptrTriggerHardware);
    if (!pTriggers) {
        TRACE(3, "Unable to create Quarna Triggers\n");
        return false;
    }
    m_pTriggers = pTriggers;

    m_ptrActuatorEngine =
        std::make_shared<CQuarna_ActuatorEngine>(m_ptrDeviceIPC, m_pTriggers->value(kGPIOTriggerId));
    if (!m_ptrActuatorEngine->Init()) {
        TRACE(3, "Unable to create/init m_ptrActuatorEngine\n");
        TRACE(3, "Unable to create actuator\n");
        return false;
    }

    m_pRotaryOverlay = CreateRotaryOverlay();
    if (!m_pRotaryOverlay) {
        TRACE(3, "Unable to create CRotaryButtonWidget\n");
        return false;
    }

    m_ptrEngine = std::make_shared<CQuarnaMusic_Engine>(m_ptrDeviceIPC, m_ptrSettingsHardware, m_pTriggers,
                                                        m_pRotaryOverlay, m_ptrActuatorEngine);
    m_ptrEngine->SetOSCPortFactory(m_ptrOSCPortFactory ? m_ptrOSCPortFactory
                                                       : std::make_shared<CBoost_OSCPortFactory>());
    if (!m_ptrEngine->Init(kEngineName)) {
        TRACE(3, "Unable to create/init m_ptrEngine\n");
        TRACE(3, "Unable to create Engine\n");
    }

    // The engine process waits for this before it sends anything; it comes
    // also after a failed engine, so that the process is not left waiting.
    m_ptrDeviceIPC->Ready();
    InitRotaryOverlay();
    return true;
}

QMap<int, CQuarna_Trigger*>* CQuarnaMusic_EngineStartup::CreateTriggers(
    const std::shared_ptr<ITriggerHardware>& ptrTriggerHardware)
{
    return CreateDefaultTriggers(ptrTriggerHardware) ? &m_Triggers : nullptr;
}

bool CQuarnaMusic_EngineStartup::CreateDefaultTriggers(const std::shared_ptr<ITriggerHardware>& ptrTriggerHardware)
{
    for (int index = 0; index < kKeyCount; ++index) {
        auto* pKey = new CQuarna_Trigger_Key(QStringLiteral("K%1").arg(index), index, Qt::Key_F1 + index, index,
                                             ptrTriggerHardware, this);
        if (index == 0)
            m_pHomeTrigger = pKey;
        else
            m_Triggers.insert(index, pKey);
    }
    m_PulseTimer.start(kPulseMilliseconds);
    if (m_Triggers.size() != kKeyCount - 1)
        return false;
    m_Triggers.insert(kGPIOTriggerId, new CQuarna_Trigger_GPIO(QStringLiteral("GPIO"), kGPIOTriggerId, Qt::Key_F11,
                                                               ptrTriggerHardware, this));
    return true;
}

void CQuarnaMusic_EngineStartup::slotPulseTimer()
{
    m_bBlinkState = !m_bBlinkState;
    for (CQuarna_Trigger* pTrigger : qAsConst(m_Triggers)) {
        if (pTrigger)
            pTrigger->slotBlinkPulse(m_bBlinkState);
    }
}

void CQuarnaMusic_EngineStartup::Stop()
{
    // The engine holds the trigger map, the overlay and the actuator engine:
    // it goes first.
    if (m_ptrEngine) {
        m_ptrEngine->Stop();
        m_ptrEngine.reset();
    }
    m_ptrActuatorEngine.reset();
    m_pRotaryOverlay = nullptr;
    m_PulseTimer.stop();
    for (CQuarna_Trigger* pTrigger : qAsConst(m_Triggers))
        delete pTrigger;
    m_Triggers.clear();
    m_pTriggers = &m_Triggers;
    delete m_pHomeTrigger;
    m_pHomeTrigger = nullptr;
    if (m_ptrDeviceIPC) {
        m_ptrDeviceIPC->Stop();
        m_ptrDeviceIPC.reset();
    }
    m_ptrSettingsHardware.reset();
    m_ptrTriggerHardware.reset();
}

} // namespace oem_ui_process::music_engine
