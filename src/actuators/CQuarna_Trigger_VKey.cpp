#include "actuators/CQuarna_Trigger_VKey.h"

CQuarna_Trigger_VKey::CQuarna_Trigger_VKey(const QString& qsName, int iId, QObject* parent)
    : CQuarna_Trigger(qsName, iId, parent)
{
}

CQuarna_Trigger_VKey::~CQuarna_Trigger_VKey() = default;

int CQuarna_Trigger_VKey::type() const
{
    return 1;
}

void CQuarna_Trigger_VKey::slotStateRefresh()
{
    const QString qsStyleSheet = BuildStyleSheet(GetFaceColor());
    emit signalStateRefresh();
    emit signalSetStyleSheet(qsStyleSheet);
    emit signalSetText(GetText());
}
