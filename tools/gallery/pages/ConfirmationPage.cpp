// The yes/no confirmation with one, two and three lines of question.

#include "../CGalleryRegistry.h"

#include "widgets/CValidationChoicePopUpWidget.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using UI_Components::CValidationChoicePopUpWidget;

QWidget* MakeConfirmationPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("background-color: #0A0A0A;"));
    auto* pLayout = new QVBoxLayout(pPage);
    for (const QString& qsText : {QStringLiteral("Are you sure ?"), QStringLiteral("Reset all strips\narrangement ?"),
                                  QStringLiteral("Clear all peered\nmodules of\nthis device ?")}) {
        auto* pPopUp = new CValidationChoicePopUpWidget(qsText, pPage, 23);
        // Open, it would swallow every press on the rest of the gallery.
        qApp->removeEventFilter(pPopUp);
        pPopUp->setFixedSize(pPopUp->size());
        pLayout->addWidget(pPopUp);
    }
    return pPage;
}

const bool s_confirmationPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("confirmation"), QStringLiteral("Yes/no confirmation"), &MakeConfirmationPage);

} // namespace
