#include "widgets/CSettingsMessageBox.h"

#include "shell/CLocalLoops.h"
#include "widgets/PopUpSupport.h"

#include <QMessageBox>
#include <QPointer>

namespace UI_Components {

const char* const CSettingsMessageBox::kObjectName = "CSettingsRowsWidget_MessageBox";

int CSettingsMessageBox::MessageBox(const QString& qsText, const QString& qsInformativeText, QWidget* pParent)
{
    const int iResult = Run(qsText, qsInformativeText, pParent, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return iResult == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

void CSettingsMessageBox::Notice(const QString& qsText, const QString& qsInformativeText, QWidget* pParent)
{
    Run(qsText, qsInformativeText, pParent, QMessageBox::Ok, QMessageBox::Ok);
}

int CSettingsMessageBox::Run(const QString& qsText, const QString& qsInformativeText, QWidget* pParent,
                             int iButtons, int iDefaultButton)
{
    // Parentless, a window of its own over the screens; on the heap, so
    // that whoever closes or deletes it from outside (the shell, the screen
    // that counts it) cannot pull it from under this frame.
    QPointer<QMessageBox> pBox = new QMessageBox();
    pBox->setObjectName(QString::fromLatin1(kObjectName));
    if (!qsText.isEmpty())
        pBox->setText(qsText);
    if (!qsInformativeText.isEmpty())
        pBox->setInformativeText(qsInformativeText);
    pBox->setStandardButtons(QMessageBox::StandardButtons(iButtons));
    pBox->setDefaultButton(QMessageBox::StandardButton(iDefaultButton));
    pBox->setEscapeButton(QMessageBox::StandardButton(iDefaultButton));
    if (pParent) {
        pBox->adjustSize();
        QRect rcBox(QPoint(), pBox->size());
        rcBox.moveCenter(pParent->window()->geometry().center());
        pBox->move(rcBox.topLeft());
    }
    CountOnScreenOf(pParent, pBox);
    const Navigator::CLocalLoops::Scope loop(
        [pBox, iDefaultButton] {
            if (pBox)
                pBox->done(iDefaultButton);
        },
        pParent);
    const int iResult = pBox->exec();
    delete pBox.data();
    return loop.IsCancelled() ? iDefaultButton : iResult;
}

} // namespace UI_Components
