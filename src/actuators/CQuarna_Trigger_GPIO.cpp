#include "actuators/CQuarna_Trigger_GPIO.h"

#include "actuators/ITriggerHardware.h"

CQuarna_Trigger_GPIO::CQuarna_Trigger_GPIO(const QString& qsName, int iId, int iKeyCode,
                                           std::shared_ptr<ITriggerHardware> ptrHardware, QObject* parent)
    : CQuarna_Trigger(qsName, iId, parent)
    , m_iKeyCode(iKeyCode)
    , m_ptrHardware(std::move(ptrHardware))
{
}

CQuarna_Trigger_GPIO::~CQuarna_Trigger_GPIO() = default;

int CQuarna_Trigger_GPIO::type() const
{
    return 2;
}

void CQuarna_Trigger_GPIO::slotStateRefresh()
{
    if (m_ptrHardware)
        m_ptrHardware->SetGpioState(IsBlinking());
    const QString qsStyleSheet = BuildStyleSheet(GetTextColor());
    emit signalStateRefresh();
    emit signalSetStyleSheet(qsStyleSheet);
    emit signalSetText(GetText());
}
