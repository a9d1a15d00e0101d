#include "TriggerTestSupport.h"

#include "actuators/ITriggerStyle.h"
#include "shell/CDefsTriggerStyle.h"

#include <Qt>

namespace quarna_test {

void InstallDefs(Quarna_Defs::CQuarna_Defs* pDefs)
{
    Quarna_Defs::CQuarna_Defs* pOld = g_pDefs;
    g_pDefs = pDefs;
    delete pOld;
    static CDefsTriggerStyle s_DefsStyle;
    SetTriggerStyle(&s_DefsStyle);
}

FrontPanel::FrontPanel()
    : m_ptrHardware(std::make_shared<CQuarna_hardware>())
{
    m_ptrHardware->Init();
    for (int n = 0; n < 7; ++n)
        m_Triggers.insert(n, new CQuarna_Trigger_Key(QStringLiteral("K%1").arg(n), n, Qt::Key_F1 + n, n,
                                                     m_ptrHardware, &m_Owner));
    m_Triggers.insert(200, new CQuarna_Trigger_GPIO(QStringLiteral("GPIO"), 200, Qt::Key_F11, m_ptrHardware, &m_Owner));
}

CQuarna_Trigger_Key* FrontPanel::Key(int iId) const
{
    return static_cast<CQuarna_Trigger_Key*>(m_Triggers.value(iId));
}

CQuarna_Trigger_GPIO* FrontPanel::Gpio() const
{
    return static_cast<CQuarna_Trigger_GPIO*>(m_Triggers.value(200));
}

KeySignalRecorder::KeySignalRecorder(CQuarna_Trigger* pTrigger)
{
    QObject::connect(pTrigger, &CQuarna_Trigger::signalKeyPressed, &m_Context,
                     [this](int iId) { m_Lines.push_back("pressed " + std::to_string(iId)); });
    QObject::connect(pTrigger, &CQuarna_Trigger::signalKeyLongPressed, &m_Context,
                     [this](int iId) { m_Lines.push_back("long " + std::to_string(iId)); });
    QObject::connect(pTrigger, &CQuarna_Trigger::signalKeyReleased, &m_Context, [this](int iId, bool bLong) {
        m_Lines.push_back("released " + std::to_string(iId) + (bLong ? " true" : " false"));
    });
}

} // namespace quarna_test
