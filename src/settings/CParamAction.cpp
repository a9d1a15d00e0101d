#include "settings/CParamAction.h"

#include "settings/ActionValue.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CParamAction::CParamAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                           const QString& qsStyleSheet, int iAfterAction, CConfirmInfo confirmation, bool bDisabled,
                           QWidget* parent)
    : QPushButton(parent),
      CParamBase(this, QString(), QString(), QString(), qsStyleSheet, false),
      m_qsPath(qsPath),
      m_qsValueName(qsValueName),
      m_qsValueText(qsValueText),
      m_iAfterAction(iAfterAction),
      m_Confirmation(std::move(confirmation)),
      m_bDisabled(bDisabled)
{
    if (!bDisabled)
        connect(this, &QPushButton::clicked, this, &CParamAction::slotClicked);
    setDisabled(bDisabled);
    ApplyClassLook(QStringLiteral("CParamAction"), qsStyleSheet, false);
}

void CParamAction::setValue(const JsonValue& /*jsValue*/) {}

void CParamAction::click()
{
    if (!m_bDisabled)
        slotClicked(!isChecked());
}

void CParamAction::slotClicked(bool /*bChecked*/)
{
    if (m_Confirmation.bAsk) {
        QPointer<CParamAction> pSelf(this);
        const int iAnswer = m_Confirmation.Ask(this);
        // The box runs its own loop: the page may have gone meanwhile.
        if (!pSelf || iAnswer != QMessageBox::Yes)
            return;
    }
    emit signalSetParam(m_qsPath + QLatin1Char('.') + m_qsValueName, ParseActionValue(m_qsValueText));
    if (m_iAfterAction == kReload)
        emit signalNavigatorReload();
    else if (m_iAfterAction == kBack)
        emit signalNavigatorBack();
}

} // namespace Navigator::SettingsRows
