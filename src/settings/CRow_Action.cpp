#include "settings/CRow_Action.h"

#include "settings/ActionValue.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CRow_Action::CRow_Action(QString qsPath, QString qsValueName, QString qsValueText, const QString& qsTitle,
                         const QImage& icon, int iAfterAction, CConfirmInfo confirmation, QWidget* parent)
    : CRow_Pressable(QStringLiteral("CRow_Action"), icon, qsTitle, parent),
      m_qsPath(std::move(qsPath)),
      m_qsValueName(std::move(qsValueName)),
      m_qsValueText(std::move(qsValueText)),
      m_iAfterAction(iAfterAction),
      m_Confirmation(std::move(confirmation))
{
    ConnectIfPresent(this, "signalNavigatorBack()", parent, "slotNavigatorBack()");
    ConnectIfPresent(this, "signalNavigatorReload()", parent, "slotNavigatorReload()");
}

void CRow_Action::Act()
{
    slotClicked();
}

void CRow_Action::slotClicked()
{
    if (m_Confirmation.bAsk) {
        QPointer<CRow_Action> pSelf(this);
        const int iAnswer =
            CSettingsRowsWidget_Impl::MessageBox(m_Confirmation.text, m_Confirmation.informativeText, this);
        if (!pSelf || iAnswer != QMessageBox::Yes)
            return;
    }
    emit signalSet(m_qsPath + QLatin1Char('.') + m_qsValueName, ParseActionValue(m_qsValueText));
    if (m_iAfterAction == kReload)
        emit signalNavigatorReload();
    else if (m_iAfterAction == kBack)
        emit signalNavigatorBack();
}

} // namespace Navigator::SettingsRows
