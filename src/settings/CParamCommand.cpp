#include "settings/CParamCommand.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CParamCommand::CParamCommand(const QString& qsCommand, const QString& qsStyleSheet, CConfirmInfo confirmation,
                             bool bDisabled, QWidget* parent)
    : QPushButton(parent),
      CParamBase(this, QString(), QString(), QString(), qsStyleSheet, false),
      m_qsCommand(qsCommand),
      m_Confirmation(std::move(confirmation)),
      m_bDisabled(bDisabled)
{
    if (!bDisabled)
        connect(this, &QPushButton::clicked, this, &CParamCommand::slotClicked);
    setDisabled(bDisabled);
    ApplyClassLook(QStringLiteral("CParamCommand"), qsStyleSheet, false);
}

void CParamCommand::setValue(const JsonValue& /*jsValue*/) {}

void CParamCommand::click()
{
    if (!m_bDisabled)
        slotClicked(!isChecked());
}

void CParamCommand::slotClicked(bool /*bChecked*/)
{
    if (m_Confirmation.bAsk) {
        QPointer<CParamCommand> pSelf(this);
        const int iAnswer = m_Confirmation.Ask(this);
        // The box runs its own loop: the page may have gone meanwhile.
        if (!pSelf || iAnswer == QMessageBox::No)
            return;
    }
    emit signalCommand(m_qsCommand);
}

} // namespace Navigator::SettingsRows
