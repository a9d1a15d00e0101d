#include "settings/CRow_Command.h"

#include "settings/CSettingsRowsWidget_Impl.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CRow_Command::CRow_Command(const QString& qsTitle, QString qsCommand, const QImage& icon, CConfirmInfo confirmation,
                           QWidget* parent)
    : CRow_Pressable(QStringLiteral("CRow_Command"), icon, qsTitle, parent),
      m_qsCommand(std::move(qsCommand)),
      m_Confirmation(std::move(confirmation))
{
}

void CRow_Command::Act()
{
    if (m_Confirmation.bAsk) {
        QPointer<CRow_Command> pSelf(this);
        const int iAnswer =
            CSettingsRowsWidget_Impl::MessageBox(m_Confirmation.text, m_Confirmation.informativeText, this);
        if (!pSelf || iAnswer != QMessageBox::Yes)
            return;
    }
    emit signalCommand(m_qsCommand);
}

} // namespace Navigator::SettingsRows
