#include "actuators/CQuarna_Trigger_Key.h"

#include "actuators/ITriggerHardware.h"

CQuarna_Trigger_Key::CQuarna_Trigger_Key(const QString& qsName, int iId, int iKeyCode, int iIndex,
                                         std::shared_ptr<ITriggerHardware> ptrHardware, QObject* parent)
    : CQuarna_Trigger(qsName, iId, parent)
    , m_iIndex(iIndex)
    , m_iKeyCode(iKeyCode)
    , m_ptrHardware(std::move(ptrHardware))
{
}

CQuarna_Trigger_Key::~CQuarna_Trigger_Key() = default;

int CQuarna_Trigger_Key::type() const
{
    return 0;
}

void CQuarna_Trigger_Key::slotStateRefresh()
{
    const QString qsStyleSheet = BuildStyleSheet(GetFaceColor());
    emit signalStateRefresh();
    emit signalSetStyleSheet(qsStyleSheet);
    emit signalSetText(GetText());
}
